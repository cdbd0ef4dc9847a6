#include "controls/xp_look/dialog_theming.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "controls/xp_look/engine.h"
#include "platform/dialogs/dialog_hook.h"
#include "platform/win/window_handles.h"

namespace controls::xp {

namespace {

struct Owners {
    std::map<win::HWND, int> messageBoxes;
    std::map<win::HWND, int> commonDialogs;
};

Owners& owners()
{
    static Owners o;
    return o;
}

// The engines of one dialog's children, destroyed with the dialog.
class DialogEngines : public QObject {
public:
    explicit DialogEngines(QWidget* dialog) : QObject(dialog) {}
    std::vector<std::unique_ptr<cVorEVAEngine>> engines;
};

const char* const kThemedProperty = "xpLookThemed";

void installHook()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    dialogs::setDialogCreatedHook(
        [](dialogs::BuiltDialog kind, QWidget* dialog) { ThemeDialog(kind, dialog); });
}

bool isCommonDialog(dialogs::BuiltDialog kind)
{
    return kind != dialogs::BuiltDialog::MessageBox && kind != dialogs::BuiltDialog::InputBox;
}

win::HWND ownerOf(const QWidget* dialog)
{
    for (QWidget* p = dialog->parentWidget(); p; p = p->parentWidget())
        if (const win::HWND h = win::handleOf(p))
            return h;
    return 0;
}

// The standard controls a dialog's engines are made for.
bool isThemedChild(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

void RegisterDialogOwner(win::HWND owner, bool commonDialogs)
{
    if (!owner)
        return;
    installHook();
    auto& table = commonDialogs ? owners().commonDialogs : owners().messageBoxes;
    ++table[owner];
}

void UnregisterDialogOwner(win::HWND owner, bool commonDialogs)
{
    auto& table = commonDialogs ? owners().commonDialogs : owners().messageBoxes;
    auto it = table.find(owner);
    if (it != table.end() && --it->second <= 0)
        table.erase(it);
}

int ThemeDialog(dialogs::BuiltDialog kind, QWidget* dialog)
{
    if (!dialog || dialog->property(kThemedProperty).toBool())
        return 0;
    const win::HWND owner = ownerOf(dialog);
    const auto& table = isCommonDialog(kind) ? owners().commonDialogs : owners().messageBoxes;
    if (!owner || !table.count(owner))
        return 0;
    dialog->setProperty(kThemedProperty, true);
    const int stored = WindowScheme(owner);
    const int scheme = stored == 0 ? 2 : stored;
    auto* holder = new DialogEngines(dialog);
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (!isThemedChild(child))
            continue;
        win::HWND h = win::handleOf(child);
        if (!h)
            h = win::registerWindow(child);
        auto engine = std::make_unique<cVorEVAEngine>();
        engine->SchemeColor = scheme;
        engine->AfterAttachMessageBox(h);
        holder->engines.push_back(std::move(engine));
    }
    return int(holder->engines.size());
}

int DialogEngineCount(const QWidget* dialog)
{
    if (!dialog)
        return 0;
    int n = 0;
    for (QObject* o : dialog->children())
        if (auto* holder = dynamic_cast<DialogEngines*>(o))
            n += int(holder->engines.size());
    return n;
}

} // namespace controls::xp
