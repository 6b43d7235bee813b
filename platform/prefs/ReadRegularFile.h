#pragma once
// Reads a small file whole, for the readers of the data folder's own files (preferences,
// settings): only a regular file is read, never through a symbolic link, and only up to a size the
// caller names, so a pipe, a device, a link or a huge file in its place can neither hold the start,
// nor take the memory, nor have another file read in its stead.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class ReadFileStatus { Read, Missing, NotRegular, TooLarge, Failed };

// Fills `content` when the result is Read; otherwise `error` says why (empty for Missing).
ReadFileStatus ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& content,
                               std::string& error);

} // namespace engine
