// line_reader.h: a script's lines read one by one as they arrive, however long a line is.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace brellwin::replay {

class LineReader {
public:
    // A line is kept to keep characters and one more (and a CR), enough to
    // tell that it is too long; the rest of it is read and dropped.
    LineReader(std::FILE* in, std::size_t keep) : in_(in), keep_(keep + 2) {}

    // The next line without its newline; nothing at the end of the input.
    std::optional<std::string> Next()
    {
        std::string line;
        bool any = false;
        for (int c = std::getc(in_); c != EOF; c = std::getc(in_)) {
            any = true;
            if (c == '\n')
                return line;
            if (line.size() < keep_)
                line += static_cast<char>(c);
        }
        failed_ = std::ferror(in_) != 0;
        if (!any)
            return std::nullopt;
        return line;
    }
    // The input ended on an error rather than at its end.
    bool Failed() const { return failed_; }

private:
    std::FILE* in_;
    std::size_t keep_;
    bool failed_ = false;
};

} // namespace brellwin::replay
