#pragma once

#include "app/StringTable.h"

class QCoreApplication;

namespace quill {

// Installs the dialog and menu translations (and Qt's own) for the language; English needs none.
// Calling it again with English removes them.
void installTranslations(QCoreApplication& app, Language language);

} // namespace quill
