#include "platform/audio/native/EspeakData.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace sv {
namespace {

// The phoneme table file's layout: a count of tables in its first byte (of a 4-byte word), then
// for each a 4-byte word whose first byte counts its phonemes, a 32-byte name and 16 bytes per
// phoneme. The library keeps at most this many tables.
constexpr size_t kMostTables = 150;
constexpr size_t kTableHeader = 4 + 32;
constexpr size_t kPhonemeSize = 16;
// phondata opens with its format version and sample rate, read before anything is checked.
constexpr size_t kPhondataHeader = 8;

// The file's size, or -1 when it is missing or not a regular file.
long long SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return -1;
  const auto size = std::filesystem::file_size(file, error);
  return error ? -1 : static_cast<long long>(size);
}

bool PhonemeTablesFit(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 4) return false;
  const size_t tables = bytes[0];
  if (tables == 0 || tables > kMostTables) return false;
  size_t at = 4;
  for (size_t table = 0; table < tables; ++table) {
    if (at + kTableHeader > bytes.size()) return false;
    at += kTableHeader + bytes[at] * kPhonemeSize;
    if (at > bytes.size()) return false;
  }
  return true;
}

}  // namespace

std::string EspeakDataProblem(const std::string& folder, const std::string& language) {
  const std::filesystem::path root(folder);
  struct Needed {
    const char* name;
    long long least;  // bytes
  };
  const std::string dictionary = language + "_dict";
  const Needed needed[] = {{"phontab", 4}, {"phonindex", 1}, {"phondata", kPhondataHeader}, {"intonations", 0},
                           {dictionary.c_str(), 1}};
  for (const Needed& file : needed) {
    const long long size = SizeOf(root / file.name);
    if (size < 0) return (root / file.name).string() + " is missing";
    if (size < file.least) return (root / file.name).string() + " is cut short";
  }
  if (!PhonemeTablesFit(root / "phontab")) return (root / "phontab").string() + " is cut short or garbled";
  return {};
}

}  // namespace sv
