/*
 * Keeps one QAction per command id in actions_ and the owner's registration in commands_. An
 * action is created when first asked for, so menus can be filled before add gives it text, icon
 * and tip. Triggering an action, or an alias of it in a pop-up menu, leads to run, which does the
 * owner's work and then calls afterCommand_. Availability changes only when update is called with
 * a fresh context.
 */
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
    // Parks "&&", a literal ampersand, behind a control character so that removing the mnemonic
    // markers does not take it along.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', QStringLiteral("&&"));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    // Long captions take two lines, broken at the space nearest the middle.
    if (text.size() > 10) {
        // In "Full folder sync" the middle is 8 and the spaces are at 4 and 11, so the break falls
        // at 11. On a tie the earlier space stays.
        qsizetype best = -1;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u' ' && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
                best = i;
        if (best > 0)
            text[best] = u'\n';
    }
    return text;
}
CommandTable::CommandTable(QObject* parent) : QObject(parent) {}

void CommandTable::add(Command command) {
    const int id = command.id;
    // Checked before the action is touched, so a refused registration leaves the first owner's
    // command intact.
    if (commands_.contains(id))
        throw std::logic_error("command " + std::to_string(id) + " is registered twice");
    // This may be an action that menus already show; the setters below make it emit changed, which
    // also refreshes its aliases.
    QAction* shared = action(id);
    shared->setText(MenuText(command.text));
    // Derived from the translated text, so the text must be set first.
    shared->setIconText(RibbonText(shared->text()));
    if (command.icon)
        shared->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(command.icon))));
    const QString tip = command.tip ? LoadText(command.tip) : QString();
    if (!tip.isEmpty())
        shared->setToolTip(tip);
    shared->setStatusTip(tip);
    shared->setCheckable(command.ticked);
    commands_.insert(id, std::move(command));
}

// The pointer leads into commands_ and may dangle after the next add, so it must not be kept.
const Command* CommandTable::command(int id) const {
    const auto found = commands_.constFind(id);
    return found == commands_.cend() ? nullptr : &*found;
}

void CommandTable::run(int id) {
    if (const Command* owner = command(id); owner && owner->run) {
        const std::function<void()> work = owner->run; // the work may register or close anything
        work();
    }
    // Reached even when the id is unregistered or has no work.
    if (afterCommand_)
        afterCommand_();
}

QAction* CommandTable::action(int id) {
    if (QAction* existing = actions_.value(id))
        return existing;
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setData(id);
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
            if (entry.text) {
                // Pop-up menus name some commands differently: an alias with its own text.
                auto* alias = menu->addAction(MenuText(entry.text));
                alias->setObjectName(shared->objectName());
                // Copies everything but the text, which is what sets the alias apart.
                const auto mirror = [alias, shared] {
                    alias->setIcon(shared->icon());
                    alias->setEnabled(shared->isEnabled());
                    alias->setCheckable(shared->isCheckable());
                    alias->setChecked(shared->isChecked());
                };
                mirror();
                // With the alias as the receiver, Qt drops the connection when the menu deletes
                // it, so mirror cannot touch a dead action.
                connect(shared, &QAction::changed, alias, mirror);
                // The click is passed on to the shared action, so the command runs through the
                // same path as elsewhere.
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

void CommandTable::update(const CommandContext& context) {
    for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
        // Without a rule the action keeps its state, which Qt starts as enabled.
        if (!it->state)
            continue;
        // Not null, because add creates the action before it inserts the command.
        QAction* a = actions_.value(it.key());
        const CommandState state = it->state(context);
        a->setEnabled(state.enabled);
        // Puts right the tick that Qt flipped on a click. setChecked does not emit triggered, so
        // no command runs from here.
        if (a->isCheckable())
            a->setChecked(state.checked.value_or(false));
    }
}

void CommandTable::trigger(int id) {
    QAction* a = action(id);
    // Goes by the state that the last update left, not by a new evaluation of the rule.
    if (a->isEnabled())
        a->trigger();
}

} // namespace quill
