#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <nettle/sha2.h>

namespace Formulo {

// SHA-256 whose running state can be copied, so a digest of a long common
// prefix is computed once and finished with different tails.
class Sha256
{
public:
    Sha256();
    void addData(QByteArrayView bytes);
    // The digest of everything added so far; the state stays usable.
    QByteArray result() const;

private:
    sha256_ctx context;
};

} // namespace Formulo
