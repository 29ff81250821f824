#include "accessible_interfaces.h"

#include "accessible_edit.h"
#include "accessible_spin_edit.h"
#include "edit.h"
#include "form1.h"
#include "image.h"
#include "spin_edit.h"

namespace {

// Asked with each class name of an object, the most derived first.
QAccessibleInterface* AccessibleInterfaceOf(const QString& className, QObject* object)
{
    if (className == QLatin1String(TSpinEdit::staticMetaObject.className()))
        return new TAccessibleSpinEdit(static_cast<TSpinEdit*>(object));
    if (className == QLatin1String(TEdit::staticMetaObject.className()))
        return new TAccessibleEdit(static_cast<TEdit*>(object));
    if (className == QLatin1String(TImage::staticMetaObject.className()))
        return new TAccessibleLabelled(static_cast<TImage*>(object), QAccessible::Graphic);
    // The window is a frame, as a main window is, rather than a plain panel.
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TForm1*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(AccessibleInterfaceOf);
}
