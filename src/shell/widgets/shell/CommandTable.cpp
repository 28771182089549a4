#include "shell/CommandTable.h"

#include "app/StringTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <stdexcept>
#include <string>

namespace quill {

QString MenuText(const char* english) {
    return QCoreApplication::translate("quill::Menu", english);
}

QString RibbonText(const QString& menuText) {
    QString text = menuText;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', QStringLiteral("&&"));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    // Long captions take two lines, broken at the space nearest the middle.
    if (text.size() > 10) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u' ' && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
                best = i;
        if (best > 0)
            text[best] = u'\n';
    }
    return text;
}
QString CommandMenuText(int id) {
    return MenuText(CommandText(id));
}

CommandTable::CommandTable(QObject* parent) : QObject(parent) {}

void CommandTable::add(int id, std::function<void()> run) {
    if (owners_.contains(id))
        throw std::logic_error("command " + std::to_string(id) + " is registered twice");
    owners_.insert(id, std::move(run));
}

void CommandTable::run(int id) {
    // A command without an owner here (Close in the main window) does nothing.
    if (const auto owner = owners_.constFind(id); owner != owners_.cend()) {
        const std::function<void()> work = *owner; // the work may register or close anything
        work();
    }
    if (afterCommand_)
        afterCommand_();
}

QAction* CommandTable::action(int id) {
    if (QAction* existing = actions_.value(id))
        return existing;
    auto* action = new QAction(CommandMenuText(id), this);
    action->setIconText(RibbonText(action->text()));
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setData(id);
    if (const char* icon = CommandIcon(id))
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    // Tool tips are the string of the command's number; Save As has its own.
    const QString tip = LoadText(id == kCmdSaveAs ? 130 : id);
    if (!tip.isEmpty())
        action->setToolTip(tip);
    action->setStatusTip(tip);
    if (IsPaneOrBarCommand(id) || id == kCmdMark || id == kCmdReadUnread)
        action->setCheckable(true);
    // A checkable action flips its tick before it reports; the command decides the real state.
    connect(action, &QAction::triggered, this, [this, id] { run(id); });
    actions_.insert(id, action);
    return action;
}

void CommandTable::fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Command: {
            QAction* shared = action(entry.id);
            if (entry.text && QString::fromLatin1(entry.text) != QString::fromLatin1(CommandText(entry.id))) {
                // Pop-up menus name some commands differently: an alias with its own text.
                auto* alias = menu->addAction(shared->icon(), MenuText(entry.text));
                alias->setObjectName(shared->objectName());
                const auto mirror = [alias, shared] {
                    alias->setEnabled(shared->isEnabled());
                    alias->setCheckable(shared->isCheckable());
                    alias->setChecked(shared->isChecked());
                };
                mirror();
                connect(shared, &QAction::changed, alias, mirror);
                connect(alias, &QAction::triggered, shared, &QAction::trigger);
            } else {
                menu->addAction(shared);
            }
            break;
        }
        case MenuEntry::SubMenu: {
            QMenu* sub = menu->addMenu(MenuText(entry.text));
            if (entry.icon)
                sub->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(entry.icon))));
            fillMenu(sub, entry.items);
            break;
        }
        }
    }
}

void CommandTable::update(const CommandContext& context, const std::function<bool(int)>& shown) {
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const int id = it.key();
        QAction* a = it.value();
        const CommandState state = StateOfCommand(id, context);
        a->setEnabled(state.enabled);
        if (IsPaneOrBarCommand(id))
            a->setChecked(shown(id));
        else if (a->isCheckable())
            a->setChecked(state.checked.value_or(false));
    }
}

void CommandTable::trigger(int id) {
    QAction* a = action(id);
    if (a->isEnabled())
        a->trigger();
}

} // namespace quill
