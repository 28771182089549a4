#include "mainwindow/ui/ThemeBar.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

namespace quill {

ThemeBar::ThemeBar(QMainWindow* window, CommandTable& commands, QComboBox* ribbonChooser)
    : QToolBar(LoadText(103), window), themes_(new QComboBox(this)), ribbonChooser_(ribbonChooser) {
    setObjectName(QStringLiteral("ThemeSwitcherBar"));
    themes_->addItems(QStyleFactory::keys());
    connect(themes_, &QComboBox::textActivated, this, &ThemeBar::apply);
    addWidget(themes_);
    window->addToolBarBreak();
    window->addToolBar(Qt::TopToolBarArea, this);
    hide();
    commands.add({.id = kCmdThemeBar,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "UI Theme S&witcher Toolbar"),
                  .icon = "theme",
                  .tip = kCmdThemeBar,
                  .ticked = true,
                  .state =
                      [this](const CommandContext&) {
                          return CommandState{true, isVisible()};
                      },
                  .run = [this] { setVisible(!isVisible()); }});
}

void ThemeBar::apply(const QString& styleName) {
    if (!QApplication::setStyle(styleName))
        return;
    for (QComboBox* chooser : {ribbonChooser_, themes_})
        chooser->setCurrentIndex(chooser->findText(QApplication::style()->name(), Qt::MatchFixedString));
    QSettings settings = appSettings();
    settings.setValue(QStringLiteral("MainFrame/Theme"), QApplication::style()->name());
}

} // namespace quill
