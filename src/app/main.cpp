// mindrooms: the game.
#include "app/cli.h"

int main(int argc, char** argv) {
    return mindrooms::run_cli(argc, argv);
}
