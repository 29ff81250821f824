#include "form1.h"

#include "button.h"
#include "edit.h"
#include "image.h"
#include "stimulus_file.h"

#include "bmp_encoder.h"

#include <QFile>

void TForm1::Button3Click()
{
    SaveTestStimulus();
}

// Writes the test figure exactly as it stands on screen, as a 24-bit BMP,
// under the name typed into Edit3, used as typed: no blanks trimmed, no
// extension added, a relative name taken from the current folder. A failure
// leaves the focus where it was.
void TForm1::SaveTestStimulus()
{
    const QString savePath = Edit3->text();
    if (Image1->HasPicture()) {
        // The one place where the typed name becomes the file system's bytes.
        const QByteArray name = QFile::encodeName(savePath);
        WriteStimulusFile(std::string(name.constData(), static_cast<std::size_t>(name.size())),
                          savePath.toStdString(), EncodeBmp(Image1->Picture()));
    }
    ActivateControl(Button1);
}
