/*
 * Implements the real desktop services over Qt and POSIX: message boxes, the clock, a linear
 * congruential random generator, timers, shell open, folders, modal dialogs with their placement,
 * and file dialogs with the Windows-style filter parsing they need. services() hands out a
 * process-wide instance that a test may swap through SetServices; whenever none is installed it
 * installs the real one and re-seeds it from the clock. File dialogs run through ExecModal, whose
 * event filter centres them over DialogOwner through PlaceWindow as they show.
 */
#include "platform/core/Services.h"

#include "platform/printing/PrintEngine.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class QtTimer : public ITimer {
public:
    QtTimer() {
        // OnTimer may be empty, so it is checked on each tick; the QTimer is a member, so the
        // connection ends with this object.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (OnTimer)
                OnTimer();
        });
    }
    void SetInterval(int msecs) override { FTimer.setInterval(msecs); }
    int Interval() const override { return FTimer.interval(); }
    void SetEnabled(bool enabled) override {
        if (enabled)
            FTimer.start();
        else
            FTimer.stop();
    }
    bool Enabled() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

QString gApplicationTitle;
Services* gServices = nullptr;

} // namespace

int Services::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    QMessageBox box;
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question,
                                              QMessageBox::NoIcon};
    // The arrays follow the enum's order; a type past mtCustom falls back to no icon.
    box.setIcon(icons[type <= mtCustom ? type : mtCustom]);
    static const char* titles[] = {"Warning", "Error", "Information", "Confirm", ""};
    // mtCustom has no fixed title and takes the program's title instead.
    box.setWindowTitle(type == mtCustom ? ApplicationTitle() : QString(titles[type]));
    // Texts may quote what the user typed (a game title): never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QMessageBox::StandardButtons qtButtons;
    if (buttons & mbYes)
        qtButtons |= QMessageBox::Yes;
    if (buttons & mbNo)
        qtButtons |= QMessageBox::No;
    if (buttons & mbOK)
        qtButtons |= QMessageBox::Ok;
    if (buttons & mbCancel)
        qtButtons |= QMessageBox::Cancel;
    box.setStandardButtons(qtButtons);
    // Escape answers Cancel, else No, so closing the box maps to the same result as the switch's
    // default below.
    if (buttons & mbCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons & mbNo)
        box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    case QMessageBox::Ok:
        return mrOk;
    default:
        // A box closed without a button: Yes/No gives mrNo, OK alone gives mrCancel, Yes/No/Cancel
        // gives mrCancel.
        return (buttons & mbCancel) || !(buttons & mbNo) ? mrCancel : mrNo;
    }
}

TDateTime Services::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return EncodeDate(date.year(), date.month(), date.day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

uint32_t Services::NextRandom() {
    // One step of a linear congruential generator; unsigned wraparound makes it modulo 2^32.
    FRandSeed = FRandSeed * 134775813u + 1u;
    return FRandSeed;
}

int Services::Random(int range) {
    // A range of zero or less returns 0 without advancing the seed.
    if (range <= 0)
        return 0;
    // Keeps the high 32 bits of value times range, which lands in 0..range-1; for range 6 and
    // value 0x80000000 that is 3.
    return int((uint64_t(NextRandom()) * uint64_t(range)) >> 32);
}

double Services::RandomFloat() {
    // Dividing by 2^32 keeps the result below 1.
    return double(NextRandom()) / 4294967296.0;
}

void Services::Randomize() {
    // Only the low 32 bits of the milliseconds count seed the generator.
    FRandSeed = uint32_t(QDateTime::currentMSecsSinceEpoch());
}

std::unique_ptr<ITimer> Services::CreateTimer() {
    return std::make_unique<QtTimer>();
}

int Services::ShellOpen(const QString& fileName, const QString& parameters) {
    Q_UNUSED(parameters);
    const QUrl url = QUrl::fromUserInput(fileName, QDir::currentPath(), QUrl::AssumeLocalFile);
    if (url.isLocalFile()) {
        const QFileInfo info(url.toLocalFile());
        // Windows-style codes: 3 when the folder is missing, 2 when the file is; non-local
        // addresses skip these checks.
        if (!info.dir().exists())
            return 3;
        if (!info.exists())
            return 2;
    }
    // 42 stands for success (above 32), 31 for a failed open.
    return QDesktopServices::openUrl(url) ? 42 : 31;
}

QString Services::DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString Services::TempFolder() {
    // A private folder of this user, not the shared temporary folder itself.
    const QString base = QDir::tempPath();
    // The user id in the name gives each user a folder of their own.
    const QString folder = base + QString("/glyphtrove-%1").arg(getuid());
    // An existing folder is reused; any other mkdir failure yields an empty path.
    if (mkdir(folder.toLocal8Bit().constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat info;
    // lstat does not follow a symbolic link, so the path must itself be a directory owned by this
    // user, else the result is empty.
    if (lstat(folder.toLocal8Bit().constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid())
        return QString();
    // Resets a pre-existing folder to owner-only access.
    chmod(folder.toLocal8Bit().constData(), 0700);
    return folder;
}

QString Services::HomeFolder() {
    return QDir::homePath();
}

QString Services::ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

void Services::ShowHelp(const QString& helpFile, int context) {
    THelpViewer::ShowContext(helpFile, context);
}

void Services::ProcessMessages() {
    QCoreApplication::processEvents();
}

void Services::HandleMessage() {
    // Blocks until at least one event arrives, so a nested wait loop does not spin.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

namespace {

// Centres a dialog over its owner as it shows, before the dialog's own show
// handling, which may place it elsewhere as its form says.
class TOwnerPlacement : public QObject {
public:
    explicit TOwnerPlacement(QDialog& Dialog) : FDialog(Dialog) { Dialog.installEventFilter(this); }
    ~TOwnerPlacement() override { FDialog.removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a show the program causes is handled; returning false lets the dialog still receive
        // the event and place itself afterwards.
        if (watched == &FDialog && event->type() == QEvent::Show && !event->spontaneous())
            services().PlaceWindow(FDialog, poOwnerFormCenter);
        return false;
    }

private:
    QDialog& FDialog;
};

} // namespace

int Services::ExecModal(QDialog& dialog) {
    // The filter lives exactly as long as exec runs; its destructor removes it.
    const TOwnerPlacement placement(dialog);
    const int result = dialog.exec();
    // Rejected (0) becomes mrCancel; Accepted (1) already equals mrOk, and other codes pass
    // through.
    return result == QDialog::Rejected ? int(mrCancel) : result;
}

QWidget* DialogOwner(QWidget* parent) {
    if (parent && parent->window()->isVisible())
        return parent->window();
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

QRect FrameOnScreen(const QWidget& window) {
    // The offset from frame corner to client corner, added back to where the client area really is
    // on screen.
    const QPoint frameToClient = window.geometry().topLeft() - window.frameGeometry().topLeft();
    return QRect(window.mapToGlobal(QPoint(0, 0)) - frameToClient, window.frameGeometry().size());
}

QPoint CentredPosition(const QSize& Size, const QRect& Centre, const QRect& Bounds) {
    const auto place = [](int start, int length, int size, int low, int boundsLength) {
        // Centre left 1700, width 400, size 600 with bounds 0..1920 gives 1600, clamped to 1320; a
        // window wider than the bounds is pinned to their low edge.
        const int centred = start + (length - size) / 2;
        if (size > boundsLength)
            return low;
        return qBound(low, centred, low + boundsLength - size);
    };
    return QPoint(
        place(Centre.left(), Centre.width(), Size.width(), Bounds.left(), Bounds.width()),
        place(Centre.top(), Centre.height(), Size.height(), Bounds.top(), Bounds.height()));
}

void Services::PlaceWindow(QWidget& window, TPosition position) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area of all screens together, used as the bounds every position is kept
    // inside.
    const QRect desktop = screen->availableVirtualGeometry();
    QRect centre;
    switch (position) {
    case poScreenCenter:
        centre = screen->availableGeometry();
        break;
    case poDesktopCenter:
        centre = desktop;
        break;
    case poOwnerFormCenter: {
        const QWidget* owner = DialogOwner(window.parentWidget());
        // When the window is itself the owner found (it is the active window), it is centred on
        // the screen instead.
        centre = owner && owner != &window ? FrameOnScreen(*owner) : screen->availableGeometry();
        break;
    }
    default:
        return;
    }
    // Before the window manager has framed it, the window's frame is taken
    // to be like the program's other windows'.
    MoveFrameTo(window,
                CentredPosition(window.size().grownBy(FrameMargins(window)), centre, desktop));
    FitWindowToScreen(window);
}

namespace {

bool RunFileDialog(QWidget* parent, TFileDialogOptions& options, bool save) {
    QFileDialog dialog(DialogOwner(parent), options.Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !options.OverwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtNameFilters(options.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and is clamped to the filters there are: 5 with two filters
    // selects the second, 0 the first.
    const int index = qBound(1, options.FilterIndex, qMax(1, int(filters.size())));
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters[index - 1]);
    // A name typed without an extension takes the chosen filter's, so the
    // overwrite question is about the file that the caller writes.
    const QStringList extensions = FilterExtensions(options.Filter);
    const auto useFilterSuffix = [&](int filter) {
        const QString extension = extensions.value(filter);
        dialog.setDefaultSuffix(
            options.DefaultExt.isEmpty() || extension.isEmpty() ? options.DefaultExt : extension);
    };
    useFilterSuffix(index - 1);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& chosen) { useFilterSuffix(int(filters.indexOf(chosen))); });
    if (!options.InitialDir.isEmpty())
        dialog.setDirectory(options.InitialDir);
    if (!options.FileName.isEmpty())
        dialog.selectFile(options.FileName);
    if (services().ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    options.FileName = dialog.selectedFiles().first();
    // Turned back into a 1-based index for the caller.
    options.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

} // namespace

bool Services::OpenFileDialog(QWidget* parent, TFileDialogOptions& options) {
    return RunFileDialog(parent, options, false);
}

bool Services::SaveFileDialog(QWidget* parent, TFileDialogOptions& options) {
    return RunFileDialog(parent, options, true);
}

std::unique_ptr<IPrintEngine> Services::CreatePrintEngine(QWidget* parent) {
    return std::make_unique<THTMLPrintEngine>(parent);
}

namespace {

struct TFilterEntry {
    QString Description;
    QStringList Patterns;
};

// The "description|patterns" pairs of a filter, its patterns split at ';'.
std::vector<TFilterEntry> FilterEntries(const QString& filter) {
    std::vector<TFilterEntry> entries;
    const QStringList parts = filter.split('|');
    // A trailing description without a pattern part is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Empty pieces are skipped and each pattern trimmed of spaces.
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        entries.push_back({parts[i], patterns});
    }
    return entries;
}

} // namespace

QStringList QtNameFilters(const QString& filter) {
    QStringList result;
    for (TFilterEntry& entry : FilterEntries(filter)) {
        QString description = entry.Description;
        // Drops the description's own parenthesised pattern list so it is not repeated; one
        // starting with "(" is kept whole.
        const int bracket = int(description.lastIndexOf('('));
        if (bracket > 0)
            description = description.left(bracket).trimmed();
        for (QString& pattern : entry.Patterns)
            if (pattern == "*.*")
                pattern = "*";
        result << QString("%1 (%2)").arg(description, entry.Patterns.join(' '));
    }
    return result;
}

QStringList FilterExtensions(const QString& filter) {
    // One plain extension only: a second dot, a wildcard or a bracket in it yields no match.
    static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.([^*?\\[.]+)$"));
    QStringList result;
    for (const TFilterEntry& entry : FilterEntries(filter)) {
        const QRegularExpressionMatch match = oneExtension.match(entry.Patterns.value(0));
        // One entry per filter, even when empty, so indices line up with QtNameFilters.
        result << (match.hasMatch() ? match.captured(1) : QString());
    }
    return result;
}

QString ApplicationTitle() {
    return gApplicationTitle.isEmpty() ? QCoreApplication::applicationName() : gApplicationTitle;
}

void SetApplicationTitle(const QString& title) {
    gApplicationTitle = title;
}

Services& services() {
    static Services real;
    if (!gServices) {
        gServices = &real;
        // Runs each time the real services are reinstalled after SetServices(nullptr).
        real.Randomize();
    }
    return *gServices;
}

Services* SetServices(Services* replacement) {
    Services* previous = gServices;
    gServices = replacement;
    return previous;
}

QString HelpFileBesideProgram() {
    // Goes through services() so a fake's ProgramFolder decides the path.
    return QDir(services().ProgramFolder()).filePath("Glyphtrove.hlp");
}
