/*
 * Passes the arguments after the program name to RunSimulator.
 */
#include "apps/flexforge-sim/SimMain.h"

int main(int argc, char** argv) {
    return ff::app::RunSimulator(std::vector<std::string>(argv + 1, argv + argc));
}
