#pragma once
// main() of a benchmark of windows: a QApplication (offscreen unless QT_QPA_PLATFORM names
// another platform) lives while the benchmarks run. A benchmark that measures a command in a
// fresh process starts this program again with "<kennung><text>" and maybe one more argument;
// that process runs kind(text, more) instead of the benchmarks and ends with its answer.
#include "benchhilfe.h"
#include "platform/htmlpreview_ui.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>

namespace benchhilfe {

inline int fensterMain(int argc, char** argv, const char* kennung = nullptr,
                       const std::function<int(const QString&, const QString&)>& kind = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const platform::PreviewPagesAtExit seiten;
    if (kennung && kind && (argc == 2 || argc == 3) && QByteArray(argv[1]).startsWith(kennung))
        return kind(QString::fromLocal8Bit(argv[1] + std::strlen(kennung)),
                    argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs this program again as a fresh process with args (the first one "<kennung><text>") and
// gives the lines it wrote, or an empty list when it failed or outlived grenzeMs. Where the
// platform is offscreen, the process may get a screen of the size players have
// (spielerBildschirm; the offscreen screen is 800x600 unless told).
inline QList<QByteArray> frischerLauf(const QStringList& args, int grenzeMs, bool spielerBildschirm)
{
    QProcess kind;
    if (spielerBildschirm) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        if (umgebung.value(QStringLiteral("QT_QPA_PLATFORM")) == QLatin1String("offscreen"))
            umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:size=1280x1024"));
        kind.setProcessEnvironment(umgebung);
    }
    kind.start(QCoreApplication::applicationFilePath(), args);
    if (!kind.waitForFinished(grenzeMs) || kind.exitCode() != 0)
        return {};
    return kind.readAllStandardOutput().trimmed().split('\n');
}

// Lets the event loop run until fertig() holds (looked at every 2 ms) or grenzeMs have
// passed; whether it holds.
inline bool warteBis(const std::function<bool()>& fertig, int grenzeMs)
{
    if (fertig())
        return true;
    QEventLoop schleife;
    QTimer pruefen;
    pruefen.setInterval(2);
    QObject::connect(&pruefen, &QTimer::timeout, &schleife, [&] {
        if (fertig())
            schleife.quit();
    });
    QTimer::singleShot(grenzeMs, &schleife, &QEventLoop::quit);
    pruefen.start();
    schleife.exec();
    return fertig();
}

// Lets the event loop run for ms milliseconds.
inline void ruhen(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// The n numbers of a line written "a b c"; false when it holds another count.
inline bool zahlenDerZeile(const QByteArray& zeile, double* werte, int n)
{
    const QList<QByteArray> teile = zeile.split(' ');
    if (teile.size() != n)
        return false;
    for (int i = 0; i < n; ++i)
        werte[i] = teile[i].toDouble();
    return true;
}

// Shows the owner window of a fresh process, as a player has it before opening a window, and
// lets it settle.
inline void eigentuemerZeigen(QWidget& haupt)
{
    haupt.resize(1000, 700);
    haupt.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

// The longest stretch between two looks at events of this thread from start() to stop().
class Lueckenmesser {
public:
    Lueckenmesser()
    {
        takt_.setInterval(0);
        QObject::connect(&takt_, &QTimer::timeout, [this] {
            const auto jetzt = std::chrono::steady_clock::now();
            laengste_ = std::max(laengste_, std::chrono::duration<double, std::milli>(jetzt - blick_).count());
            blick_ = jetzt;
        });
    }
    void start()
    {
        blick_ = std::chrono::steady_clock::now();
        takt_.start();
    }
    void stop() { takt_.stop(); }
    double laengsteMs() const { return laengste_; }

private:
    QTimer takt_;
    std::chrono::steady_clock::time_point blick_;
    double laengste_ = 0;
};

// Notes that a widget it watches (installEventFilter) was painted.
struct Anstrich : QObject {
    bool bemalt = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            bemalt = true;
        return false;
    }
};

// Keeps in bisher the larger of each of the n figures of a run.
inline void schlechtestenBehalten(double* bisher, const double* werte, int n)
{
    for (int i = 0; i < n; ++i)
        bisher[i] = std::max(bisher[i], werte[i]);
}

} // namespace benchhilfe
