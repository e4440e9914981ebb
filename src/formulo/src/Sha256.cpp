#include "Sha256.h"

namespace Formulo {

Sha256::Sha256()
{
    sha256_init(&context);
}

void Sha256::addData(QByteArrayView bytes)
{
    sha256_update(&context, size_t(bytes.size()), reinterpret_cast<const uint8_t *>(bytes.data()));
}

QByteArray Sha256::result() const
{
    // Finishing resets the context, so a copy is finished.
    sha256_ctx finished = context;
    QByteArray digest(SHA256_DIGEST_SIZE, Qt::Uninitialized);
    sha256_digest(&finished, SHA256_DIGEST_SIZE, reinterpret_cast<uint8_t *>(digest.data()));
    return digest;
}

} // namespace Formulo
