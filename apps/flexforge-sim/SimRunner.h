#pragma once

namespace ff::sim {

int RunMain(int argc, char** argv);

}  // namespace ff::sim
