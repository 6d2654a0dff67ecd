#pragma once
// main() of a benchmark of windows: a QApplication (offscreen unless QT_QPA_PLATFORM names
// another platform) lives while the benchmarks run. A benchmark that measures a command in a
// fresh process starts this program again with "<kennung><text>" and maybe one more argument;
// that process runs kind(text, more) instead of the benchmarks and ends with its answer.
#include <QApplication>
#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>

namespace benchhilfe {

inline int fensterMain(int argc, char** argv, const char* kennung = nullptr,
                       const std::function<int(const QString&, const QString&)>& kind = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (kennung && kind && (argc == 2 || argc == 3) && QByteArray(argv[1]).startsWith(kennung))
        return kind(QString::fromLocal8Bit(argv[1] + std::strlen(kennung)),
                    argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchhilfe
