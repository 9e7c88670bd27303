#pragma once

// The standard colour dialog whose 16 custom colours are shared by every
// instance in the run and kept in the profile: loaded on first use, saved
// after each DoModal in which any of them changed.

#include <array>
#include <cstdint>

#include "platform/profile/ProfileStore.h"
#include "platform/ui/CColorDialog.h"

class CPersistentColorDialog : public CColorDialog {
public:
    // The colours live in `profile`'s application section; without a
    // profile they are kept for the run only.
    CPersistentColorDialog(uint32_t initial, UINT flags, CWnd* parent = nullptr,
                           platform::ProfileStore* profile = nullptr);

    int DoModal() override;

    static const std::array<uint32_t, kCustomCount>& CustomColors() { return s_Custom; }
    // Start-up state: the next dialog reads the colours from the profile again.
    static void ForgetCustomColors() { s_MustLoad = true; }

private:
    platform::ProfileStore* m_Profile;

    static std::array<uint32_t, kCustomCount> s_Custom;
    static std::array<uint32_t, kCustomCount> s_Saved;
    static bool s_MustLoad;
};
