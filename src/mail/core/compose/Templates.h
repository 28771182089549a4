#pragma once

#include "accounts/AccountInfo.h"

#include <QString>
#include <QStringList>

namespace quill {

// The template of every new message when the account names none, or one without a readable file.
inline constexpr char kBuiltInTemplate[] =
    "<HTML><BODY style=\"margin: 4px\"><DIV style=\"font-family: arial; "
    "font-size:10pt;\">&nbsp;%%SIGNATURE%%</DIV></BODY></HTML>";

// The names of the templates (".html" files without the extension) of the folders, each once,
// sorted; a name in an earlier folder hides the same name in a later one.
QStringList TemplateCatalogue(const QStringList& folders);

// The file of the named template: the first folder that holds NAME.html; empty when none does.
QString TemplateFile(const QStringList& folders, const QString& name);

// The text of the account's template; empty without an account, without a template name, or
// without a readable file of that name.
QString LoadTemplate(const ACCOUNT_INFO* account, const QStringList& folders);

// The first body of a new message: the account's template (or the built-in one) with the leading
// text and the signature in place of "%%SIGNATURE%%" and, with an account, "%%TEMPLATE_PATH%%" the
// folder of the template's pictures (the template's folder, then a folder named like it).
QString MergeTemplate(const ACCOUNT_INFO* account, const QString& signature, const QStringList& folders,
                      const QString& leadingText = {});

} // namespace quill
