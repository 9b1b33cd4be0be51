#include "apps/flexforge-sim/SimRunner.h"

int main(int argc, char** argv) { return ff::sim::RunMain(argc, argv); }
