#pragma once
// A view that records, in order, the news of every document that its document tells it; Observer
// is the family's observer whose own news the test adds (fw::View: none).

#include "fw/core/Document.h"

#include <vector>

enum class News { keyFields, saveAllowed, startedNew, shapeLookedUp };

template <class Observer = fw::View>
struct NewsRecorder : Observer {
    void OnKeyFieldsChanged() override { heard.push_back(News::keyFields); }
    void OnSaveAllowedChanged() override { heard.push_back(News::saveAllowed); }
    void OnStartedNew() override { heard.push_back(News::startedNew); }
    void OnShapeLookedUp() override { heard.push_back(News::shapeLookedUp); }
    std::vector<News> heard;
};
