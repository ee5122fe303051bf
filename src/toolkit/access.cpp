// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/access.h"

#include "toolkit/form.h"
#include "toolkit/gridaccess.h"
#include "toolkit/textaccess.h"
#include "toolkit/toolbar.h"

#include <QAccessibleWidget>
#include <QMetaObject>

namespace toolkit
{

namespace
{

// Answers accessibility queries about toolbar buttons, toolbars and main windows. Qt hands
// factory() a class name and an object; grid and text handlers are asked first, then a wrapper is
// made here, or null leaves the object to Qt. The wrappers keep no copy of the state: each query
// reads the widget as it is at that moment. The two container wrappers differ only in the list
// shown() builds, from which their child count, lookup and index follow. Events go the other way,
// through tell(), to the observer if one is set and then to Qt.
class ButtonAccess : public QAccessibleWidget
{
public:
    explicit ButtonAccess(ToolbarButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

    ToolbarButton* button() const { return static_cast<ToolbarButton*>(widget()); }

    // The role handed to the base class in the constructor does not decide: this is worked out at
    // each query, so it follows isChoice().
    QAccessible::Role role() const override
    {
        return button()->isChoice() ? QAccessible::RadioButton : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The keyboard reaches every button, by the arrows once the toolbar
        // has the focus.
        s.focusable = true;
        const bool on = button()->value() == 1;
        s.checkable = button()->isChoice();
        s.checked = button()->isChoice() && button()->isMarked();
        // Checked and pressed exclude each other. A choice button with value 1 is not reported as
        // pressed, and an ordinary button is never reported as checked.
        s.pressed = !button()->isChoice() && on;
        return s;
    }

    // The tooltip, less the name where it only repeats it: the name, then
    // what the button does and its key.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Description)
            return QAccessibleWidget::text(t);
        const QString name = QAccessibleWidget::text(QAccessible::Name);
        QString tip = button()->toolTip();
        // With the name "Save", the tooltip "Save (Ctrl+S)" gives "Ctrl+S" and the tooltip "Save"
        // gives an empty description. "Save the file" is returned whole, as its rest is not in
        // brackets.
        if (!name.isEmpty() && tip.startsWith(name)) {
            const QString rest = tip.mid(name.size()).trimmed();
            if (rest.isEmpty())
                return QString();
            if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')))
                return rest.mid(1, rest.size() - 2);
        }
        return tip;
    }

    QStringList actionNames() const override
    {
        return button()->isEnabled() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString& name) override
    {
        // Enabled is tested when the action is asked for; the click itself runs later, from the
        // event loop.
        if (name == pressAction() && button()->isEnabled())
            QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() && !button()->shortcutText().isEmpty())
            return {button()->shortcutText()};
        return {};
    }
};

// A widget whose accessible children are some of its child widgets only.
class FilteredAccess : public QAccessibleWidget
{
public:
    FilteredAccess(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    // The one source of the children: count, lookup and index each build it afresh, so an override
    // must give a stable order for them to agree.
    virtual QList<QWidget*> shown() const = 0;

    int childCount() const override { return static_cast<int>(shown().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> list = shown();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast below holds only for widgets, so other objects are turned away first. A widget
        // that is not in the list also gives -1, from indexOf().
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shown().indexOf(static_cast<QWidget*>(child->object())));
    }
};

class ToolbarAccess : public FilteredAccess
{
public:
    explicit ToolbarAccess(Toolbar* bar) : FilteredAccess(bar, QAccessible::ToolBar) {}

    QList<QWidget*> shown() const override
    {
        const auto* bar = static_cast<const Toolbar*>(widget());
        QList<QWidget*> list;
        // Buttons are numbered from 1, children from 0 without the separators: with a separator at
        // 2, button 3 is child 1.
        for (int i = 1; i <= bar->count(); ++i) {
            ToolbarButton* b = bar->button(i);
            if (!b->isSeparator())
                list.append(b);
        }
        return list;
    }
};

class MainWindowAccess : public FilteredAccess
{
public:
    explicit MainWindowAccess(Form* form) : FilteredAccess(form, QAccessible::Window) {}

    QList<QWidget*> shown() const override
    {
        QList<QWidget*> list;
        for (QObject* o : widget()->children()) {
            // isHidden() rather than !isVisible(): children of a window not yet on screen still
            // count. Dialogs owned by the form are windows themselves and are left out. A widget
            // without the property reads as false and stays in.
            auto* w = qobject_cast<QWidget*>(o);
            // A toolbar's band is decoration only.
            if (w && !w->isWindow() && !w->isHidden() && !w->property("decoration").toBool())
                list.append(w);
        }
        return list;
    }
};

// The casts rest on the class name matching exactly. Qt asks again with the base class's name when
// a class gets no answer, so subclasses are served too. A form that is no main window falls
// through to null.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (QAccessibleInterface* grid = detail::gridAccess(className, object))
        return grid;
    if (QAccessibleInterface* text = detail::textAccess(className, object))
        return text;
    if (className == QLatin1String("toolkit::ToolbarButton"))
        return new ButtonAccess(static_cast<ToolbarButton*>(object));
    if (className == QLatin1String("toolkit::Toolbar"))
        return new ToolbarAccess(static_cast<Toolbar*>(object));
    if (className == QLatin1String("toolkit::Form")) {
        auto* form = static_cast<Form*>(object);
        if (form->isMainWindow())
            return new MainWindowAccess(form);
    }
    return nullptr;
}

} // namespace

namespace
{
std::function<void(QAccessibleEvent&)>& observer()
{
    // Made at the first call, so it is ready whichever code asks first.
    static std::function<void(QAccessibleEvent&)> o;
    return o;
}
} // namespace

bool listening()
{
    return QAccessible::isActive() || bool(observer());
}

void tell(QAccessibleEvent& event)
{
    // The observer comes first and is called whether or not Qt's accessibility is active.
    if (observer())
        observer()(event);
    QAccessible::updateAccessibility(&event);
}

void setAccessObserver(std::function<void(QAccessibleEvent&)> o)
{
    observer() = std::move(o);
}

void installAccessibility()
{
    // The initialiser of a static local runs once, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace toolkit
