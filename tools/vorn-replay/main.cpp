/*
 * Hands the command line to ReplayToolMain and returns its status.
 */
#include "tools/vorn-replay/replay_tool.h"

int main(int argc, char** argv) {
    return vorn::ReplayToolMain(argc, argv);
}
