#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/platform.h"

namespace tessalin {

// The files of a run: the sources it has read (or refused to read) and the outputs it writes,
// so that no file is both. Two paths name the same file when their files' identities are equal;
// when one of them has no identity (it does not exist yet), when their normalised paths are.
class RunFiles {
 public:
  struct File {
    std::string normalised;                // Platform::NormalisedPath
    std::optional<FileIdentity> identity;  // none while the file does not exist
  };

  void AddSource(const File& file) { Add(sources_, file, {}); }
  bool IsSource(const File& file) const { return Find(sources_, file) != nullptr; }

  // `path` as the run formed it, which the refusal names.
  void AddOutput(const File& file, const std::string& path) { Add(outputs_, file, path); }
  // The path of the run's output that `file` is, or null.
  const std::string* OutputThatIs(const File& file) const { return Find(outputs_, file); }

 private:
  struct Named {
    std::unordered_map<std::string, std::string> byPath;  // normalised path -> path as formed
    std::unordered_map<std::string, std::string> withoutIdentity;  // the same, for those
    struct IdentityHash {
      std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>{}(identity.device * 0x9E3779B97F4A7C15ULL ^ identity.file);
      }
    };
    std::unordered_map<FileIdentity, std::string, IdentityHash> byIdentity;
  };

  static void Add(Named& named, const File& file, const std::string& path) {
    named.byPath.try_emplace(file.normalised, path);
    if (file.identity) {
      named.byIdentity.try_emplace(*file.identity, path);
    } else {
      named.withoutIdentity.try_emplace(file.normalised, path);
    }
  }

  static const std::string* Find(const Named& named, const File& file) {
    if (file.identity) {
      if (const auto found = named.byIdentity.find(*file.identity);
          found != named.byIdentity.end()) {
        return &found->second;
      }
      const auto found = named.withoutIdentity.find(file.normalised);
      return found == named.withoutIdentity.end() ? nullptr : &found->second;
    }
    const auto found = named.byPath.find(file.normalised);
    return found == named.byPath.end() ? nullptr : &found->second;
  }

  Named sources_;
  Named outputs_;
};

}  // namespace tessalin
