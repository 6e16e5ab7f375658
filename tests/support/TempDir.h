#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test. Path() ends with '/'.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }

    // Writes a file below the folder (creating its folders) and returns its full path.
    std::string Write(const std::string& relativePath, const std::string& bytes) const;

  private:
    std::string path_;
};
