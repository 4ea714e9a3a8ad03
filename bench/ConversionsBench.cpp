// Colour text parsing, truncation of a title to a width and logging lines to a file, each
// beside the Qt way of doing the same (QColor, QFontMetricsF::elidedText, QFile appends),
// with the ratio printed at the end.
#include "BenchRatios.h"

#include "ElseObj/ZWLogger.h"
#include "Extras/ZWExtras.h"
#include "ZWAction.h"
#include "platform/Application.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kColours = {"FF0000", "80FF7F00", "336699", "00FF0000",
                                           "ABCDEF", "12345678", "7f7f7f", "C0FFEE00"};

void ZW_ParseColour(benchmark::State& state) {
    for (auto _ : zwbench::counted(state))
        for (const std::string& s : kColours)
            benchmark::DoNotOptimize(ZWAction::getColorFromStr(s));
}

void Qt_ParseColour(benchmark::State& state) {
    std::vector<QString> texts;
    for (const std::string& s : kColours)
        texts.push_back(QString::fromStdString("#" + s));
    for (auto _ : zwbench::counted(state))
        for (const QString& s : texts)
            benchmark::DoNotOptimize(QColor::fromString(s));
}

const std::string kTitle =
    "Quarterly report \xE2\x80\x93 final draft with comments from every reviewer (v12).txt";

void ZW_TruncateToWidth(benchmark::State& state) {
    platform::TextAttributes a;
    a.font = platform::Font::systemFont(13);
    // Loading the font database once is not what is measured (the peer warms up too).
    std::string warm = kTitle;
    ZWExtras::truncateToWidth(warm, 180, ZWExtras::kLineBreakByTruncatingMiddle, a);
    for (auto _ : zwbench::counted(state)) {
        std::string s = kTitle;
        ZWExtras::truncateToWidth(s, 180, ZWExtras::kLineBreakByTruncatingMiddle, a);
        benchmark::DoNotOptimize(s);
    }
}

void Qt_TruncateToWidth(benchmark::State& state) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const QFontMetricsF fm(font);
    const QString title = QString::fromStdString(kTitle);
    benchmark::DoNotOptimize(fm.elidedText(title, Qt::ElideMiddle, 180));
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(fm.elidedText(title, Qt::ElideMiddle, 180));
}

std::filesystem::path logPath(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// One line per iteration into a log that keeps growing: the cost must not grow with it.
void ZW_LogLine(benchmark::State& state) {
    const auto path = logPath("zw-bench-ZWLog.txt");
    std::filesystem::remove(path);
    ZWLogger logger;
    logger.setConsoleWriter([](std::string_view) {});
    logger.setLogfilePath(path.string());
    logger.setIsLogFile(true);
    for (auto _ : zwbench::counted(state))
        logger.debug("a line of about sixty characters of text", "Bench.cpp", 1);
    std::filesystem::remove(path);
}

void Qt_LogLine(benchmark::State& state) {
    const auto path = logPath("qt-bench-log.txt");
    std::filesystem::remove(path);
    QFile file(QString::fromStdString(path.string()));
    for (auto _ : zwbench::counted(state)) {
        // Opened per line like the logger, so each line is on disk before the next.
        file.open(QIODevice::WriteOnly | QIODevice::Append);
        file.write("{Bench.cpp:1} [ZWDebugInfo] ----- a line of about sixty characters of text\n");
        file.close();
    }
    std::filesystem::remove(path);
}

BENCHMARK(ZW_ParseColour);
BENCHMARK(Qt_ParseColour);
BENCHMARK(ZW_TruncateToWidth)->Unit(benchmark::kMicrosecond);
BENCHMARK(Qt_TruncateToWidth)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZW_LogLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(Qt_LogLine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv,
                                  {{"ZW_ParseColour", "Qt_ParseColour"},
                                   {"ZW_TruncateToWidth", "Qt_TruncateToWidth"},
                                   {"ZW_LogLine", "Qt_LogLine"}});
}
