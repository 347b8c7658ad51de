// Writes the delivered QV.EXE settings image to the path given; run by the build.
#include <cstdio>

#include "settings/delivered_block.h"
#include "settings/qv_image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_qv_image OUTPUT\n");
        return 2;
    }
    using namespace retka::settings;
    if (writeQvImage(argv[1], deliveredSettingsBlock()) != QvWriteOutcome::Ok) {
        std::fprintf(stderr, "make_qv_image: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
