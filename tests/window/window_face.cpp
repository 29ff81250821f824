// What the built window shows of each setting, for the faces test
// (tests/faces): a JSON object on standard output with, under each
// setting's name, its control, the text or item index that the control
// starts with, and the name that assistive technology hears for it.

#include "form1.h"
#include "form1_description.h"
#include "radio_group.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TForm1 form({.Draw = [] { return 0; }, .Report = [](QWidget*, const QString&, const QString&, const QString&) {}});

    QJsonObject settings;
    for (const TControlDescription& control : Form1Description().Controls) {
        if (control.Setting.empty())
            continue;
        const QString name = QString::fromUtf8(control.Name.data(), static_cast<qsizetype>(control.Name.size()));
        auto* widget = form.findChild<QWidget*>(name);
        QJsonObject shown{{"control", name}};
        if (const auto* group = qobject_cast<TRadioGroup*>(widget))
            shown["value"] = group->ItemIndex();
        else
            shown["value"] = qobject_cast<QLineEdit*>(widget)->text();
        shown["name"] = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        settings[QString::fromUtf8(control.Setting.data(), static_cast<qsizetype>(control.Setting.size()))] = shown;
    }
    const QByteArray json = QJsonDocument(settings).toJson();
    std::fwrite(json.data(), 1, static_cast<std::size_t>(json.size()), stdout);
    return 0;
}
