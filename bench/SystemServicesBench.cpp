// MD5 of text and the directory-walk folder size, each beside the Qt way of doing the same
// (QCryptographicHash, QDirIterator summing QFileInfo sizes), with the ratio at the end.
#include "BenchRatios.h"

#include "ZWAction.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Times hashing one in-memory string and adding up file sizes below a temporary folder, each
// through ZWAction and through Qt. The two hash benchmarks share this string, and the two walks
// share one folder tree, which is created on first use and lives until main removes it after the
// run.
const std::string kMegabyte(1 << 20, 'q');

void ZW_Md5Megabyte(benchmark::State& state) {
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(ZWAction::getMd5String(kMegabyte));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMegabyte.size()));
}

void Qt_Md5Megabyte(benchmark::State& state) {
    // Converted before the loop, so only the hash and its hex text are timed.
    const QByteArray bytes = QByteArray::fromStdString(kMegabyte);
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kMegabyte.size()));
}

// 20 folders of 50 small files each.
const std::string& tree() {
    static const std::string root = [] {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string
        // rather than a constant.
        std::string tmpl = (std::filesystem::temp_directory_path() / "zw-bench-XXXXXX").string();
        std::string dir = mkdtemp(tmpl.data());
        for (int d = 0; d < 20; ++d) {
            const auto sub = std::filesystem::path(dir) / std::to_string(d);
            std::filesystem::create_directory(sub);
            // File f holds f bytes, so a folder adds up to 0 + 1 + ... + 49 = 1225 bytes and the
            // whole tree to 20 * 1225 = 24500.
            for (int f = 0; f < 50; ++f)
                std::ofstream(sub / std::to_string(f)) << std::string(f, 'x');
        }
        return dir;
    }();
    return root;
}

void ZW_FolderSizeWalk(benchmark::State& state) {
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(ZWAction::getFolderSizeByStart(tree()));
}

void Qt_FolderSizeWalk(benchmark::State& state) {
    const QString root = QString::fromStdString(tree());
    for (auto _ : zwbench::counted(state)) {
        qint64 total = 0;
        // Only files are reported, so the folders' own sizes stay out of the total; hidden files
        // count and symbolic links do not.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            total += it.fileInfo().size();
        }
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(ZW_Md5Megabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK(Qt_Md5Megabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZW_FolderSizeWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(Qt_FolderSizeWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const int rc = zwbench::runWithRatios(
        argc, argv,
        {{"ZW_Md5Megabyte", "Qt_Md5Megabyte"}, {"ZW_FolderSizeWalk", "Qt_FolderSizeWalk"}});
    // Runs after the benchmarks, with their result kept in rc. If no walk was selected, this call
    // creates the tree and then deletes it.
    std::filesystem::remove_all(tree());
    return rc;
}
