#pragma once

#include <QRandomGenerator>

// A uniformly drawn index in [0, count), count > 0: the high half of a 64-bit
// random word times count, redrawn when the low half falls in the biased zone.
inline qsizetype randomIndex(qsizetype count, QRandomGenerator &generator = *QRandomGenerator::system())
{
    Q_ASSERT(count > 0);
    const auto n = static_cast<quint64>(count);
    const quint64 threshold = (0 - n) % n; // (2^64 - n) mod n
    for (;;) {
        const unsigned __int128 product = static_cast<unsigned __int128>(generator.generate64()) * n;
        if (static_cast<quint64>(product) >= threshold)
            return static_cast<qsizetype>(product >> 64);
    }
}
