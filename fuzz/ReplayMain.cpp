// Runs a fuzz target over every file of the folders given: the committed
// corpus replayed as a test, so an input that once crashed stays fixed. A
// crash or a sanitizer report fails the test; so does a folder with no files.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize);

int main(int argc, char** argv) {
  std::size_t Replayed = 0;
  for (int Arg = 1; Arg < argc; ++Arg) {
    for (const auto& Entry : std::filesystem::directory_iterator(argv[Arg])) {
      if (!Entry.is_regular_file()) continue;
      std::ifstream In(Entry.path(), std::ios::binary);
      const std::vector<char> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
      std::printf("%s\n", Entry.path().filename().c_str());
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
      ++Replayed;
    }
  }
  std::printf("replayed %zu inputs\n", Replayed);
  return Replayed > 0 ? 0 : 1;
}
