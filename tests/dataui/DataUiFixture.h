#pragma once

// The core fixture (document, main frame with a temporary user folder) with
// a scripted UI host for the dialogs, boxes and file dialogs of a test.

#include <fstream>
#include <string>

#include "core/CoreFixture.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

class DataUiFixture : public CoreFixture {
protected:
    // The text of a file as bytes.
    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // Texts of the message boxes shown, in order.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui_.MessageBoxes())
            texts.push_back(platform::Utf16ToUtf8(box.request.text));
        return texts;
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};
