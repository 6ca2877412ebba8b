/*
 * Hands the command line to SolveToolMain and returns its status.
 */
#include "tools/vorn-solve/solve_tool.h"

int main(int argc, char** argv) {
    return vorn::SolveToolMain(argc, argv);
}
