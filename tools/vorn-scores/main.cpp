/*
 * Hands the command line to ScoresMain, whose result becomes the exit code.
 */
#include "tools/vorn-scores/scores_main.h"

int main(int argc, char** argv) {
    return vorn::ScoresMain(argc, argv);
}
