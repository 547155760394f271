// The "&Objects" menu: one entry per live object, its slot as the entry's
// data, the selected object's entry checked.
#include "app/main_window.h"

#include "app/texts.h"
#include "editing/selection.h"
#include "ui/command_boundary.h"

#include <QAction>
#include <QMenu>

namespace quiltara::app {
namespace {

// Menu texts take '&' as a mnemonic marker; a file name's own '&' must show.
QString menuText(const std::string& text)
{
    // Each '&' is doubled, so "A&B" shows as A&B instead of underlining B.
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

const document::ScreenObject* recordIn(const document::Collage& collage, int slot)
{
    // An out-of-range slot gives null, as does an empty one, so callers need no bounds check of
    // their own.
    if (slot < 0 || slot >= document::kMaxObjects)
        return nullptr;
    return collage.Objects[static_cast<std::size_t>(slot)].get();
}

} // namespace

QAction* TfrmMain::objectMenuEntry(int slot) const
{
    // Returns the first entry whose data equals the slot, or null when none does.
    for (QAction* entry : m_commands.mainMenuObjects->actions())
        if (entry->data().toInt() == slot)
            return entry;
    return nullptr;
}

void TfrmMain::AddObjectMenuEntry(const QString& caption, int slot)
{
    const document::ScreenObject* object = recordIn(m_collage, slot);
    const int zOrder = object ? object->ZOrder : -1;
    QAction* entry =
        m_commands.mainMenuObjects->addAction(menuText(caption.toStdString()) + QStringLiteral(" (Layer ") +
                                              QString::number(zOrder) + QStringLiteral(")"));
    entry->setData(slot);
    entry->setCheckable(true);
    entry->setEnabled(m_selection != nullptr);
    connect(entry, &QAction::triggered, this, [this, slot] {
        // Checked again when triggered, since setSelection may have cleared the selection after
        // the entry was made.
        if (m_selection)
            runCommand(this, "ObjectMenuClick", QString::fromUtf8(texts::kErrorSelectingObject),
                       [this, slot] { m_selection->selectFromObjectsMenu(slot); });
    });
}

void TfrmMain::setSelection(canvas::Selection* selection)
{
    m_selection = selection;
    // The refresh re-applies the enabled state to every existing entry, so entries made before a
    // selection existed become usable.
    RefreshObjectMenu(m_collage.SelIndex);
}

void TfrmMain::RemoveObjectMenuEntry(int slot)
{
    for (QAction* entry : m_commands.mainMenuObjects->actions())
        if (entry->data().toInt() == slot) {
            m_commands.mainMenuObjects->removeAction(entry);
            // deleteLater defers destruction to the event loop; every entry with this slot is
            // removed, not only the first.
            entry->deleteLater();
        }
}

void TfrmMain::RefreshObjectMenu(int selected)
{
    for (QAction* entry : m_commands.mainMenuObjects->actions()) {
        const int slot = entry->data().toInt();
        // Only the selected slot's entry is checked; a value matching no slot, such as -1, leaves
        // all unchecked.
        entry->setChecked(slot == selected);
        if (const document::ScreenObject* object = recordIn(m_collage, slot))
            entry->setText(menuText(document::ObjectMenuText(*object)));
        entry->setEnabled(m_selection != nullptr);
    }
}

} // namespace quiltara::app
