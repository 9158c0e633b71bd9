// Every text of the windows whole, in the fonts Japanese desktops have, at every scale.
// One process per font set and scale (ctest passes both): the font set is fixed by a
// private fontconfig before the application starts. A picture of each window is kept for
// a person to look at.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/program_windows.h"
#include "app/torvenik_application.h"
#include "engine/road_follow.h"
#include "modal_script.h"
#include "offscreen_notices.h"
#include "platform/files/user_folders.h"
#include "sheet/distance_units.h"
#include "sheet/scale_calibration.h"
#include "windows/about/tform3.h"
#include "windows/dialog/tform4.h"
#include "windows/main_window/tform1.h"
#include "windows/overlay/tform2.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

struct FontSet {
    const char* name;
    const char* folder;  // where the Debian package puts the faces
    const char* family;  // the desktop's sans-serif face with this set
};

// The program's own IPA fonts are always there; a set adds the faces a desktop brings.
constexpr const char* kIpaFolder = "/usr/share/fonts/opentype/ipafont-gothic";
constexpr FontSet kFontSets[] = {
    {"ipa", kIpaFolder, "IPAPGothic"},
    {"noto", "/usr/share/fonts/opentype/noto", "Noto Sans CJK JP"},
    {"vlgothic", "/usr/share/fonts/truetype/vlgothic", "VL PGothic"},
};

const FontSet* ChosenSet() {
    const QByteArray name = qgetenv("TORVENIK_FIT_FONTS");
    for (const FontSet& set : kFontSets)
        if (name == set.name) return &set;
    return nullptr;
}

// A fontconfig that knows only the set's folder and the program's, with the set's face
// first for sans-serif, and a cache of its own. Japanese text then takes the set's face.
bool UseOnlyFontSet(const FontSet& set, const QString& folder) {
    QFile conf(folder + QStringLiteral("/fonts.conf"));
    if (!conf.open(QIODevice::WriteOnly)) return false;
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
    text += QStringLiteral("<dir>%1</dir>\n").arg(QLatin1String(kIpaFolder));
    if (QLatin1String(set.folder) != QLatin1String(kIpaFolder))
        text += QStringLiteral("<dir>%1</dir>\n").arg(QLatin1String(set.folder));
    text += QStringLiteral("<cachedir>%1/cache</cachedir>\n").arg(folder);
    for (const char* generic : {"sans-serif", "Sans", "system-ui"}) {
        text += QStringLiteral(
                    "<alias><family>%1</family><prefer><family>%2</family></prefer>"
                    "</alias>\n")
                    .arg(QLatin1String(generic), QLatin1String(set.family));
    }
    text += QStringLiteral("</fontconfig>\n");
    conf.write(text.toUtf8());
    qputenv("FONTCONFIG_FILE", conf.fileName().toLocal8Bit());
    return true;
}

// What a person checks: the text's advance across and its ink down within the room the
// control's style gives it; a wrapped label's lines within its height.
::testing::AssertionResult Fits(const QWidget* control) {
    const TextRoom room = TextRoomOf(control);
    const QFontMetrics metrics(control->font());
    for (const QString& text : room.texts) {
        QSize need;
        if (room.wraps) {
            need =
                metrics.boundingRect(QRect(0, 0, room.room.width(), 100000), Qt::TextWordWrap, text)
                    .size();
        } else {
            need = {metrics.size(Qt::TextShowMnemonic, text).width(),
                    metrics.tightBoundingRect(text).height()};
        }
        if (need.width() > room.room.width() || need.height() > room.room.height()) {
            return ::testing::AssertionFailure()
                   << control->metaObject()->className() << " "
                   << control->objectName().toStdString() << " \"" << text.toStdString()
                   << "\" needs " << need.width() << "x" << need.height() << " in "
                   << room.room.width() << "x" << room.room.height() << " ("
                   << QFontInfo(control->font()).family().toStdString() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class FontFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set = ChosenSet();
        if (set == nullptr) GTEST_SKIP() << "run by ctest with TORVENIK_FIT_FONTS set";
        // The windows as main() makes and wires them.
        windows.ReadSettings();
        form1 = std::make_unique<TForm1>(windows.sheet, &windows);
        windows.main = form1.get();
        form2 = std::make_unique<TForm2>();
        windows.overlay = form2.get();
        form3 = std::make_unique<TForm3>(&windows);
        windows.about = form3.get();
        form4 = std::make_unique<TForm4>(windows.dataFolder, &windows.sheet, &windows);
        windows.dialog = form4.get();
        // The texts the windows draw in bold, before the start's font pass.
        for (QWidget* window :
             {static_cast<QWidget*>(form1.get()), static_cast<QWidget*>(form3.get()),
              static_cast<QWidget*>(form4.get())})
            for (QWidget* control : window->findChildren<QWidget*>())
                if (control->font().bold() && !TextRoomOf(control).texts.isEmpty())
                    bold.push_back({window, control, control->objectName()});
        windows.SettleFonts();  // as at start
    }
    void TearDown() override {
        windows.dialog = nullptr;
        windows.about = nullptr;
        windows.overlay = nullptr;
        windows.main = nullptr;
    }
    // Kept beside the build for a person to look at: SET-SCALE-WINDOW.png.
    void Keep(QWidget* window, const char* what) {
        const QString folder = qEnvironmentVariable("TORVENIK_FIT_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        const QString name =
            QStringLiteral("%1/%2-%3-%4.png")
                .arg(folder, QLatin1String(set->name), qEnvironmentVariable("QT_SCALE_FACTOR", "1"),
                     QLatin1String(what));
        EXPECT_TRUE(window->grab().save(name)) << name.toStdString();
    }

    struct BoldText {
        QWidget* window;
        QWidget* control;
        QString name;
    };
    std::vector<BoldText> bold;
    const FontSet* set = nullptr;
    ProgramWindows windows;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
};

TEST_F(FontFitTest, FontSetIsTheOneAskedFor) {
    // Otherwise every other check here would measure some other font.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Sans"))).family(), QLatin1String(set->family));
    // The windows' texts take it too, not a face the program brings.
    EXPECT_EQ(QFontInfo(form4->BtnCancel->font()).family(), QLatin1String(set->family));
}

TEST_F(FontFitTest, EveryControlShowsItsTextWhole) {
    struct Window {
        QWidget* window;
        const char* name;
    } shown[] = {{form1.get(), "main"},
                 {form3.get(), "about"},
                 {form4.get(), "speeds"},
                 {form2.get(), "overlay"}};
    for (const Window& w : shown) {
        w.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window)) << w.name;
        int checked = 0;
        for (const QWidget* control : w.window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(w.window) || TextRoomOf(control).texts.isEmpty()) continue;
            ++checked;
            EXPECT_TRUE(Fits(control)) << w.name;
            if (QLatin1String(set->name) == QLatin1String("ipa")) {
                // The design's font draws the design's rectangles unchanged.
                EXPECT_EQ(control->font().stretch(), QFont::AnyStretch)
                    << w.name << " " << control->objectName().toStdString() << " "
                    << TextRoomOf(control).texts.join(u' ').toStdString();
            }
        }
        EXPECT_GT(checked, 0) << w.name;
        Keep(w.window, w.name);
    }
}

// The running length while the leg followed to the pointer is the straight segment: the
// number with its unit and the note after it, whole, inside the overlay window.
TEST_F(FontFitTest, RunningReadoutWithTheStraightNoteIsWhole) {
    TForm2::ReadoutRequest r;
    r.state.cursor = {600, 500};
    r.state.measuring = true;
    r.screenEdges = {1919, 1079};
    r.lengthText = RunningReadoutText(123456.78, false, 0) + kStraightLegNote;
    form2->FormCreate({0, 0});
    form2->UpdateReadout(r);
    QLabel* label = form2->LblLength;
    ASSERT_EQ(label->text(), QString::fromStdString(r.lengthText));
    ASSERT_TRUE(label->text().endsWith(QStringLiteral("（直線）")));
    ASSERT_TRUE(label->isVisibleTo(form2.get()));
    EXPECT_TRUE(Fits(label));
    EXPECT_TRUE(form2->rect().contains(label->geometry()))
        << "label " << label->width() << "x" << label->height() << " at " << label->x() << ","
        << label->y() << " in a window of " << form2->width() << "x" << form2->height();
    Keep(form2.get(), "readout-straight");
}

TEST_F(FontFitTest, MenuItemsShowTheirCaptionsWhole) {
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
    QMenuBar* bar = form1->menuBar();
    const QFontMetrics bar_metrics(bar->font());
    for (QAction* top : bar->actions()) {
        EXPECT_GE(bar->actionGeometry(top).width(),
                  bar_metrics.size(Qt::TextShowMnemonic, top->text()).width())
            << top->text().toStdString();
        QMenu* menu = top->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(form1->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QFontMetrics metrics(menu->font());
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            EXPECT_GE(menu->actionGeometry(item).width(),
                      metrics.size(Qt::TextShowMnemonic, item->text()).width())
                << item->text().toStdString();
        }
        Keep(menu, qPrintable(menu->objectName()));
        menu->hide();
    }
}

// ---- The text's ink against its control's edges and its neighbours ----------------------

// The colour a control draws its text in, and the colour behind it.
struct TextColours {
    QColor text;
    QPalette::ColorRole background;
};

std::optional<TextColours> ColoursOf(const QWidget* control) {
    const QPalette& p = control->palette();
    if (qobject_cast<const QLabel*>(control) != nullptr)
        return TextColours{p.color(QPalette::WindowText), QPalette::Window};
    if (qobject_cast<const QPushButton*>(control) != nullptr)
        return TextColours{p.color(QPalette::ButtonText), QPalette::Button};
    if (qobject_cast<const QLineEdit*>(control) != nullptr ||
        qobject_cast<const QComboBox*>(control) != nullptr)
        return TextColours{p.color(QPalette::Text), QPalette::Base};
    return std::nullopt;
}

int Distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return static_cast<int>(std::sqrt(static_cast<double>(r * r + g * g + bl * bl)));
}

// Where the control's text inks, in logical pixels of the control (empty when it inks
// nothing): the pixels of its own picture much nearer its text colour than the colour
// most of the picture has (frames, bevels and the radio's ring are not that near).
QRectF InkRect(QWidget* control) {
    const std::optional<TextColours> colours = ColoursOf(control);
    if (!colours) return {};
    const QImage shot = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y) & 0xffffff];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    const QRgb text = colours->text.rgb() & 0xffffff;
    const int apart = Distance(text, background);
    int left = shot.width(), top = shot.height(), right = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (2 * Distance(shot.pixel(x, y) & 0xffffff, text) >= apart) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    const qreal dpr = shot.devicePixelRatio();
    return QRectF(left / dpr, top / dpr, (right - left + 1) / dpr, (bottom - top + 1) / dpr);
}

// How much room a control's text keeps from the control's own edges: a label's a blank
// pixel all round (ink on its edge may be cut there); a button's, a box's and a list's a
// gap of two pixels inside their frame or bevel (a list's frame is one pixel wide; its
// arrow, drawn in the text's colour, stands in the gap at its right).
struct EdgeRoom {
    qreal left, top, right, bottom;
};
EdgeRoom NeededRoom(const QWidget* control) {
    if (qobject_cast<const QLabel*>(control) != nullptr) return {1, 1, 1, 1};
    if (qobject_cast<const QComboBox*>(control) != nullptr) return {3, 2, 3, 2};
    return {4, 2, 4, 2};
}

// Whole and with a margin at every scale: each text's ink inside its control with room to
// spare at the edges where a face cuts it, never touching another text's ink or a neighbour
// control; a label beside a box or list stands level with it (the row numbers, the units).
TEST_F(FontFitTest, EveryTextInksWithinItsControlAndClearOfItsNeighbours) {
    struct Window {
        QWidget* window;
        const char* name;
    } shown[] = {{form1.get(), "main"}, {form3.get(), "about"}, {form4.get(), "speeds"}};
    for (const Window& w : shown) {
        w.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window)) << w.name;
        struct Inked {
            QWidget* control;
            QRectF ink;  // in the window's coordinates
        };
        std::vector<Inked> inked;
        for (QWidget* control : w.window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(w.window) || TextRoomOf(control).texts.isEmpty() ||
                !ColoursOf(control))
                continue;
            const QRectF ink = InkRect(control);
            if (ink.isEmpty()) continue;
            const std::string what = std::string(w.name) + " " +
                                     control->objectName().toStdString() + " \"" +
                                     TextRoomOf(control).texts.first().toStdString() + "\" (" +
                                     QFontInfo(control->font()).family().toStdString() + ")";
            const EdgeRoom need = NeededRoom(control);
            EXPECT_GE(ink.left(), need.left) << what;
            EXPECT_GE(ink.top(), need.top) << what;
            EXPECT_LE(ink.right(), control->width() - need.right) << what;
            EXPECT_LE(ink.bottom(), control->height() - need.bottom) << what;
            const QPoint at = control->mapTo(w.window, QPoint(0, 0));
            inked.push_back({control, ink.translated(at)});
        }
        for (const Inked& a : inked) {
            for (const Inked& b : inked) {
                if (a.control == b.control || a.control->isAncestorOf(b.control) ||
                    b.control->isAncestorOf(a.control))
                    continue;
                EXPECT_FALSE(a.ink.adjusted(-1, -1, 1, 1).intersects(b.ink))
                    << w.name << " " << a.control->objectName().toStdString() << " touches "
                    << b.control->objectName().toStdString();
            }
            auto* label = qobject_cast<QLabel*>(a.control);
            if (label == nullptr || label->parentWidget() == nullptr) continue;
            for (QWidget* sibling :
                 label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (sibling == label || sibling->isWindow() || !sibling->isVisibleTo(w.window))
                    continue;
                const QRectF other(sibling->mapTo(w.window, QPoint(0, 0)), sibling->size());
                EXPECT_FALSE(a.ink.intersects(other))
                    << w.name << " " << label->objectName().toStdString() << " \""
                    << label->text().toStdString() << "\" inks over "
                    << sibling->objectName().toStdString();
                // A short label beside a box (within a few pixels, overlapping its height):
                // level with the box's middle.
                const bool box = qobject_cast<QLineEdit*>(sibling) != nullptr ||
                                 qobject_cast<QComboBox*>(sibling) != nullptr;
                const qreal middle = a.ink.center().y();
                const qreal gap =
                    std::max(other.left() - a.ink.right(), a.ink.left() - other.right());
                if (box && gap >= 0 && gap <= 12 && middle > other.top() &&
                    middle < other.bottom() && label->text().size() <= 6) {
                    EXPECT_NEAR(middle, other.center().y(), 2.0)
                        << w.name << " " << label->objectName().toStdString() << " \""
                        << label->text().toStdString() << "\" beside "
                        << sibling->objectName().toStdString();
                }
            }
        }
    }
}

// How much a text inks: the darkness of its pixels drawn black on white at the ratio the
// screen draws it, per logical pixel.
double InkOf(const QFont& font, const QString& text, qreal ratio) {
    const QSize size = QFontMetrics(font).size(Qt::TextShowMnemonic, text) + QSize(4, 4);
    QImage picture(size * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(2, 2), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                     text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ink += 255 - qGray(picture.pixel(x, y));
    return ink / (ratio * ratio);
}

// A bold text (the main window's red labels among them) stays bold through the start's font
// pass at every scale: asked for in bold, and drawn clearly heavier than the same text in
// the regular weight of its face.
TEST_F(FontFitTest, BoldTextsStayBold) {
    ASSERT_FALSE(bold.empty());
    for (const BoldText& b : bold) {
        b.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b.window)) << b.name.toStdString();
        const QFont font = b.control->font();
        EXPECT_TRUE(font.bold()) << b.name.toStdString();
        QFont regular = font;
        regular.setBold(false);
        const qreal ratio = b.control->devicePixelRatioF();
        for (const QString& text : TextRoomOf(b.control).texts) {
            const double heavier = InkOf(font, text, ratio) / InkOf(regular, text, ratio);
            EXPECT_GE(heavier, 1.15) << b.name.toStdString() << " \"" << text.toStdString()
                                     << "\" in " << QFontInfo(font).family().toStdString() << " at "
                                     << font.pixelSize() << " px, stretch " << font.stretch();
        }
    }
}

// An open 交通手段 list: every entry whole, and the highlighted one drawn (not an empty box).
TEST_F(FontFitTest, OpenTransportListShowsEveryEntry) {
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
    auto* list = form1->findChild<QComboBox*>(QStringLiteral("ComboBoxShudan0"));
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QImage shot = view->viewport()->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    // The entries' own sizes, as the list's style draws them: none is cut short.
    EXPECT_GE(view->viewport()->width(), view->sizeHintForColumn(0));
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        // Whatever colours the style picks, a drawn entry shows its text in another colour
        // than its background; an empty box has one colour inside its frame (the middle
        // of the entry, where its text stands).
        const QRect entry = view->visualRect(index).intersected(view->viewport()->rect());
        const QRect at = entry.adjusted(entry.width() / 8, entry.height() / 4, -entry.width() / 8,
                                        -entry.height() / 4);
        const QRect device(at.topLeft() * dpr, at.size() * dpr);
        QSet<QRgb> colours;
        for (int y = device.top(); y <= device.bottom() && y < shot.height(); ++y)
            for (int x = device.left(); x <= device.right() && x < shot.width(); ++x)
                colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 1)
            << "entry " << row << " highlighted " << (view->currentIndex() == index);
    }
    Keep(view->window(), "transport-list");
    list->hidePopup();
}

// The overlay's scale label, as a pause shows it (one line) and with the Esc hint: the
// bottom of its last line's glyphs no more cut than in the design's face on the design's
// height (Noto Sans CJK JP's taller line lost the lower third of "1Km/100pixel").
TEST_F(FontFitTest, OverlayScaleLabelShowsItsLinesWhole) {
    QLabel* label = form2->LblShukushaku;
    const QString hinted =
        QStringLiteral("1Km/100pixel\r\r地図の操作は[Esc]キーを押してから行ってください。");
    const struct {
        QString text;
        int rule_height;
    } cases[] = {{QStringLiteral("1Km/100pixel"), kScaleLabelOneLineHeight},
                 {hinted, ScaleLabelHintHeight(form2->LblLength->height())}};
    QFont design = label->font();
    design.setFamilies({QStringLiteral("IPAPGothic")});
    // Rows of the last line's ink below a label of `height` drawing the text in `font`.
    const auto cut = [&](const QFont& font, int height) {
        const QFontMetrics m(font);
        const int box =
            m.boundingRect(QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap, label->text())
                .height();
        const int lines = std::max(1, box / m.lineSpacing());
        return (lines - 1) * m.lineSpacing() + m.ascent() +
               m.tightBoundingRect(label->text()).bottom() + 1 - height;
    };
    for (const auto& c : cases) {
        form2->SetLblShukushakuText(c.text);
        form2->SetLblShukushakuHeight(c.rule_height);
        EXPECT_LE(cut(label->font(), label->height()), std::max(0, cut(design, c.rule_height)))
            << label->text().toStdString() << " in " << label->height() << " pixels ("
            << QFontInfo(label->font()).family().toStdString() << ")";
        EXPECT_GE(label->height(), c.rule_height);  // never below the design's rule
    }
}

// The save dialog's list of a folder: every size, type and date whole in its column (Qt
// sized those columns for its default font; a wider face cut them to "pla…ent" and
// "2026/1… 20:15").
TEST_F(FontFitTest, SaveDialogShowsEveryColumnWhole) {
    const QDir documents(QString::fromStdString(DocumentsFolder()));
    ASSERT_TRUE(documents.mkpath(QStringLiteral("地図")));
    QFile sheet(documents.filePath(QStringLiteral("経路1.txt")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("1,x\r\n");
    sheet.close();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
    int checked = 0;
    testing::ModalScript script({[&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* model = view->model();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) >= 2; }, 10000));
        QTest::qWait(50);  // the columns take their contents' widths as the rows arrive
        const QFontMetrics metrics(view->font());
        // The margins a view's style leaves around a cell's text.
        const int margins =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            for (int column = 1; column < view->header()->count(); ++column) {
                if (view->header()->isSectionHidden(column)) continue;
                const QString text = model->index(row, column, view->rootIndex()).data().toString();
                ++checked;
                EXPECT_LE(metrics.horizontalAdvance(text) + margins,
                          view->header()->sectionSize(column))
                    << "column " << column << " \"" << text.toStdString() << "\"";
            }
        }
        Keep(dialog, "save");
        dialog->reject();
    }});
    form1->MenuSaveClick();
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_GE(checked, 6);  // a folder and a file, three columns each
}

}  // namespace
}  // namespace torvenik

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    qputenv("HOME", home.path().toLocal8Bit());
    // The file dialog's dates and file types as a Japanese desktop writes them; the faces
    // keep their Latin names (fontconfig names them in the language of LANG).
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_TIME", "ja_JP.UTF-8");
    qputenv("LC_MESSAGES", "ja_JP.UTF-8");
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    if (const torvenik::FontSet* set = torvenik::ChosenSet()) {
        if (!torvenik::UseOnlyFontSet(*set, home.path())) return 2;
    }
    torvenik::test::InstallQuietOffscreenNotices();
    torvenik::TorvenikApplication app(argc, argv);
    torvenik::InstallFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
