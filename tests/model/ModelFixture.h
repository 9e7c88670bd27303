#pragma once

// A document of its own (set to its defaults), with the core fixture's main
// frame, message recording and preferences; and archives over memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/CoreFixture.h"
#include "model/CDravikDoc.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CMemFile.h"

// A resolved position or length in internal units (thousandths of a dot).
inline value_unit At(int32_t internal, uint32_t unit = UnitInch) { return value_unit::Resolved(internal, unit); }

class ModelFixture : public CoreFixture {
protected:
    ModelFixture() { document_ = std::make_unique<CDravikDoc>(); }
    ~ModelFixture() override { document_.reset(); }

    CDravikDoc& Doc() { return *document_; }

public:
    // The bytes a storing archive receives from `write`.
    static std::vector<uint8_t> Stored(const std::function<void(CArchive&)>& write)
    {
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            write(archive);
            archive.Close();
        }
        const auto bytes = file.Bytes();
        return {bytes.begin(), bytes.end()};
    }

    // Runs `read` over a loading archive of `bytes`; returns how many bytes
    // were left unread.
    static size_t Loaded(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
    {
        CMemFile file(bytes);
        CArchive archive(&file, CArchive::load);
        read(archive);
        uint8_t rest[4096];
        size_t left = 0;
        while (size_t got = archive.Read(rest, sizeof rest))
            left += got;
        return left;
    }

protected:
    std::unique_ptr<CDravikDoc> document_;
};
