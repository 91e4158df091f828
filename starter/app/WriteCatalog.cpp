// varnex-starter-catalog FOLDER: writes the starter catalogue into FOLDER (as drive C:), the way
// the program saves each file. Run by the build; the set-up copies its output.

#include "starter/StarterCatalog.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnex-starter-catalog FOLDER\n");
        return 2;
    }
    try {
        WriteStarterCatalog(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnex-starter-catalog: %s\n", error.what());
        return 1;
    }
    return 0;
}
