#include "windows/about/tform3.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "windows/desktop_launch.h"
#include "windows/ignore_exception.h"
#include "windows/message_boxes.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

constexpr int kAboutWidth = 339;
constexpr int kAboutHeight = 172;
constexpr int kLinkRightMargin = 10;  // the link's right end stays this far from the edge
const QColor kLinkColour(0, 128, 0);  // green at rest
const QColor kLinkHoverColour(255, 0, 0);
// The desktop's opener tells within a moment when it has no browser to hand the address
// to; one still running after this has started the browser and lives as long as it.
constexpr int kOpenerVerdictMs = 1500;

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour,
                 int pixels, const QRect& frame) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    SetFontPixels(label, pixels, true);
    SetTextColour(label, colour);
    label->setGeometry(frame);
    // Sized to its text from its top left corner, so no face cuts the text short.
    label->adjustSize();
    return label;
}

// A picture stretched to its frame, as the design's image controls show it.
QLabel* AddPicture(QWidget* parent, const char* name, const QString& resource, const QRect& frame) {
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setPixmap(QPixmap(resource));
    image->setScaledContents(true);
    image->setGeometry(frame);
    return image;
}

}  // namespace

TForm3::TForm3(MainWindowShow* main, QWidget* parent)
    // Kept above like the main window, which stays on top of other windows: the box is no
    // transient of it (see main()), so nothing else would keep it in front.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      main_(main) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QString::fromUtf8(kTForm3Caption));
    setFixedSize(kAboutWidth, kAboutHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    setPalette(palette);
    Label1 =
        AddLabel(this, "Label1", QStringLiteral("Torvenik"), Qt::blue, 27, QRect(104, 8, 188, 27));
    Label2 = AddLabel(this, "Label2", QStringLiteral("Ver " TORVENIK_VERSION), Qt::red, 21,
                      QRect(210, 41, 82, 21));
    Image2 = AddPicture(this, "Image2", QStringLiteral(":/about/icon32.png"), QRect(8, 8, 65, 65));
    Image1 =
        AddPicture(this, "Image1", QStringLiteral(":/about/banner.png"), QRect(81, 84, 243, 42));
    LblURL = AddLabel(this, "LblURL", QString::fromUtf8(kAuthorPageURL), kLinkColour, 13,
                      QRect(37, 140, 287, 13));
    // Hover colours follow the pointer without a button held.
    setMouseTracking(true);
    LblURL->setMouseTracking(true);
    LblURL->installEventFilter(this);
}

void TForm3::PlaceLblURL() {
    LblURL->adjustSize();
    // The client width: X window managers draw their frame outside the window, so the
    // frame adds nothing to the box's own width here.
    LblURL->move(width() - LblURL->width() - kLinkRightMargin, LblURL->y());
}

void TForm3::LblURLClick() {
    // What one click came to: the main window is minimised once the opener has ended well
    // or is still running after a moment (then it runs the browser itself); an opener
    // that fails, at once or later, shows the message instead, and a main window
    // minimised before the failure came back is restored.
    struct Outcome {
        bool settled = false;
        bool minimised = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    const QPointer<TForm3> self(this);
    const auto worked = [outcome, self] {
        if (outcome->settled) return;
        outcome->settled = true;
        if (!self || self->main_ == nullptr) return;
        self->main_->MinimiseMainWindow();
        outcome->minimised = true;
    };
    const auto failed = [outcome, self] {
        outcome->settled = true;
        if (outcome->minimised && self && self->main_ != nullptr) self->main_->RestoreMainWindow();
        outcome->minimised = false;
        ShowMessage(QString::fromUtf8(kAuthorPageFailedText), self.data());
    };
    bool launched = false;
    IgnoreException([&] { launched = OpenInDesktop(LblURL->text(), failed, worked); });
    if (!launched) {
        failed();
        return;
    }
    QTimer::singleShot(kOpenerVerdictMs, this, worked);
}

void TForm3::mouseMoveEvent(QMouseEvent* event) {
    SetTextColour(LblURL, kLinkColour);
    QDialog::mouseMoveEvent(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LblURL) {
        if (event->type() == QEvent::MouseMove) {
            SetTextColour(LblURL, kLinkHoverColour);
            return true;  // not on to the box's background, which would make it green
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                LblURL->rect().contains(mouse->position().toPoint()))
                LblURLClick();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::done(int result) {
    QDialog::done(result);
    if (main_ != nullptr) main_->RestoreMainWindow();
}

}  // namespace torvenik
