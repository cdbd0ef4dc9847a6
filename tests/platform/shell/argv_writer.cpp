// A tiny program for the process tests: writes its working folder and then each argument it
// received on its own line to the file named by its first argument. The text is written to a
// temporary name and renamed, so the test never reads half a file.
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string out = argv[1];
    const std::string tmp = out + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f)
        return 3;
    char cwd[4096] = {0};
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = 0;
    std::fprintf(f, "%s\n", cwd);
    for (int i = 2; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return std::rename(tmp.c_str(), out.c_str()) == 0 ? 0 : 4;
}
