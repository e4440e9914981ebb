#pragma once

#include <QString>

namespace Formulo {

// Decodes HTML character references leniently: numeric references and the
// common named ones; anything else, a malformed one included, stays as written.
QString decodeHtmlEntities(const QString &text);

} // namespace Formulo
