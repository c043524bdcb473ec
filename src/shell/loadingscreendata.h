#pragma once

#include "ui/framebase.h"

// The loading screen: a frame of its own with a spinner in the middle, shown in place of the
// sign-in page while a sign-in runs and in place of the whole work frame while a sign-out runs.
// It runs the 1024 x 600 window set-up when it opens.
class LoadingScreenData : public FrameBase {
    Q_OBJECT
public:
    explicit LoadingScreenData(QWidget *parent = nullptr);
};
