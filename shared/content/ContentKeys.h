#pragma once

// The rows of a format's key tables: a key's name in the file and the record field it fills.

#include "shared/content/ContentText.h"

#include <cstdint>
#include <string>

template <typename Record> struct TIntKey {
    const char* Name;
    std::int32_t Record::*Field;
    TContentRange Range; // what the reader accepts
};

template <typename Record> struct TFlagKey {
    const char* Name;
    bool Record::*Field;
};

template <typename Record> struct TTextKey {
    const char* Name;
    std::string Record::*Field;
};
