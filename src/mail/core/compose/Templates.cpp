/*
 * Finds HTML templates in an ordered list of folders and merges one into the first body of a
 * message. Listing and lookup walk the folders in the same order, so a listed name resolves to the
 * file in the earliest folder that has it. The merge falls back to the built-in template whenever
 * loading gives an empty text.
 */
#include "compose/Templates.h"

#include "compose/TextFiles.h"

#include <QDirIterator>
#include <QFileInfo>

namespace quill {

namespace {
const QLatin1String kHtmlExtension(".html");
}

QStringList TemplateCatalogue(const QStringList& folders) {
    QStringList names;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {u'*' + kHtmlExtension}, QDir::Files);
        while (it.hasNext()) {
            const QString name = it.nextFileInfo().fileName().chopped(kHtmlExtension.size());
            // A name already taken from an earlier folder is skipped, as TemplateFile would never
            // reach the later file.
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TemplateFile(const QStringList& folders, const QString& name) {
    // A name is a file name in the folder, never a path out of it.
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    for (const QString& folder : folders) {
        const QString path = folder + u'/' + name + kHtmlExtension;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString LoadTemplate(const ACCOUNT_INFO* account, const QStringList& folders) {
    if (!account || account->templateName.isEmpty())
        return {};
    const QString file = TemplateFile(folders, account->templateName);
    return file.isEmpty() ? QString() : ReadTextFile(file);
}

QString MergeTemplate(const ACCOUNT_INFO* account, const QString& signature, const QStringList& folders,
                      const QString& leadingText) {
    QString html = LoadTemplate(account, folders);
    if (html.isEmpty())
        html = QLatin1String(kBuiltInTemplate);
    html.replace(QLatin1String("%%SIGNATURE%%"), leadingText + signature);
    if (account) {
        // Empty when the account's template is missing; the built-in text then in use has no path
        // placeholder to fill.
        const QString file = TemplateFile(folders, account->templateName);
        if (!file.isEmpty())
            html.replace(QLatin1String("%%TEMPLATE_PATH%%"),
                         (QFileInfo(file).absolutePath() + u'/' + account->templateName).toHtmlEscaped());
        html.replace(QLatin1String("<img"), QLatin1String("<IMG"));
    }
    return html;
}

} // namespace quill
