// The fuzz entries in an ordinary build: every file of the folders (or the files) named on the
// command line is handed to the target's entry once, as libFuzzer would hand it. The seed
// corpus and every input that once crashed are replayed this way as a test, with any compiler.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputsOf(const fs::path& arg)
{
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
        for (const auto& e : fs::directory_iterator(arg, ec))
            if (e.is_regular_file())
                files.push_back(e.path());
    } else if (fs::is_regular_file(arg, ec)) {
        files.push_back(arg);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& file : inputsOf(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    // A seed folder that went missing must not pass as a test that found nothing.
    return replayed > 0 ? 0 : 1;
}
