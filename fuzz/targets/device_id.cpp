// The device id file in the data folder: whatever it holds, the game gets a well-formed id; a
// well-formed first line is kept as it is, and the id read once is the id read next time.
#include "engine/platform/Device.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = fuzz::ScratchDir() / "device";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string_view text = fuzz::AsText(data, size);
    fuzz::WriteFile(dir / ff::Device::kIdFileName, text);
    const std::string id = ff::Device(dir).UniqueId();
    fuzz::Check(ff::Device::IsValidId(id), "the game's id is well formed");
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    fuzz::Check(!ff::Device::IsValidId(firstLine) || id == firstLine, "a good id is kept");
    fuzz::Check(ff::Device(dir).UniqueId() == id, "the id lasts from one start to the next");
    return 0;
}
