#include "accessible_interfaces.h"

#include "accessible_edit.h"
#include "accessible_image.h"
#include "accessible_spin_edit.h"
#include "edit.h"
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
        return new TAccessibleImage(static_cast<TImage*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(AccessibleInterfaceOf);
}
