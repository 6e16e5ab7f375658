#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The one error every content reader raises: which file, which line (0 when the file is not
// line-based) and what is wrong. what() reads "FILE:LINE: message", or "FILE: message" when the
// line is 0. Readers throw it and never catch it; the caller that started the load reports it.
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string fileName, int lineNumber, std::string text)
        : std::runtime_error(Compose(fileName, lineNumber, text)), file(std::move(fileName)),
          line(lineNumber), message(std::move(text)) {}

    std::string file;
    int line;
    std::string message;

  private:
    static std::string Compose(const std::string& fileName, int lineNumber,
                               const std::string& text) {
        std::string composed = fileName;
        if (lineNumber != 0) {
            composed += ':' + std::to_string(lineNumber);
        }
        composed += ": ";
        composed += text;
        return composed;
    }
};
