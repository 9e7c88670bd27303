#pragma once

// An animation control. Headless it only keeps what it was asked to show and
// whether it plays; a host may play the clip.

#include "platform/ui/CWnd.h"

class CAnimateCtrl : public CWnd {
public:
    platform::ControlKind Kind() const override { return platform::ControlKind::Animation; }

    bool Open(UINT resourceId)
    {
        clip_ = resourceId;
        playing_ = false;
        return true;
    }
    bool Play(UINT /*from*/, UINT /*to*/, UINT /*repeat*/)
    {
        playing_ = clip_ != 0;
        return playing_;
    }
    bool Stop()
    {
        playing_ = false;
        return true;
    }
    bool Close()
    {
        clip_ = 0;
        playing_ = false;
        return true;
    }
    UINT GetClip() const { return clip_; }
    bool IsPlaying() const { return playing_; }

private:
    UINT clip_ = 0;
    bool playing_ = false;
};
