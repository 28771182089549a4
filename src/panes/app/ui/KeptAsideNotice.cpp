/*
 * Shows one warning box per unreadable file, one after another, with the wording chosen by whether
 * a new path is given; an empty list shows nothing.
 */
#include "app/ui/KeptAsideNotice.h"

#include "app/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

namespace quill {

void ShowKeptAsideNotices(QWidget* parent, const std::vector<std::pair<QString, QString>>& keptAside) {
    // Both names are filled in by a single arg call, so a "%2" inside the file name is not taken
    // for a placeholder.
    for (const auto& [file, keptAs] : keptAside)
        QMessageBox::warning(
            parent, LoadText(101),
            keptAs.isEmpty() ? QCoreApplication::translate("quill::KeptAsideNotice",
                                                           "%1 could not be read, nor be moved aside. It is "
                                                           "left as it is and will not be written.")
                                   .arg(file)
                             : QCoreApplication::translate(
                                   "quill::KeptAsideNotice",
                                   "%1 could not be read. It was kept as %2, and a new one will be written.")
                                   .arg(file, QDir::toNativeSeparators(keptAs)));
}

} // namespace quill
