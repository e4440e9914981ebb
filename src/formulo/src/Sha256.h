#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace Formulo {

// SHA-256 whose running state can be copied, so a digest of a long common
// prefix is computed once and finished with different tails.
class Sha256
{
public:
    void addData(QByteArrayView bytes);
    // The digest of everything added so far; the state stays usable.
    QByteArray result() const;

private:
    void compress(const uchar *block);

    std::array<uint32_t, 8> state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<uchar, 64> buffer{};
    uint64_t length = 0; // bytes added
};

} // namespace Formulo
