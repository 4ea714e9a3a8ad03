// The view list's record of one item: the host's data, the selection flag and the view
// that presents it.
#pragma once

#include "ElseObj/ZWObject.h"

#include <memory>

class ZWViewListItemV;

class ZWViewListNodeInfo : public ZWObject,
                           public std::enable_shared_from_this<ZWViewListNodeInfo> {
public:
    static std::shared_ptr<ZWViewListNodeInfo> create() {
        return std::make_shared<ZWViewListNodeInfo>();
    }
    // A record already holding data (the list itself makes records with create()).
    static std::shared_ptr<ZWViewListNodeInfo> initWithData(ZWObjectPtr data);

    // The host's data object; strong.
    const ZWObjectPtr& nodeData() const { return m_data; }
    void setNodeData(ZWObjectPtr data) { m_data = std::move(data); }

    // Every assignment is passed to the presenting view, which mirrors it and redraws.
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);

    // The presenting view; not owned (the list owns it as a subview).
    std::shared_ptr<ZWViewListItemV> nodeView() const { return m_view.lock(); }
    void setNodeView(const std::shared_ptr<ZWViewListItemV>& view) {
        m_view = view;
        m_viewPointer = view.get();
        ++s_viewChanges;
    }
    // Goes up whenever any record is given a view: a list that saw its records' views can
    // tell that none was replaced since.
    static uint64_t viewChangeCount() { return s_viewChanges; }
    // The presenting view while it lives, without taking a reference: for walks over every
    // item that only look or call what cannot release the view (a layout pass). nullptr once
    // the view is gone.
    ZWViewListItemV* liveNodeView() const { return m_view.expired() ? nullptr : m_viewPointer; }

    // Forwarded to the view, when there is one.
    void reFillViewData();
    void reSetOrigin();

private:
    ZWObjectPtr m_data;
    bool m_selected = false;
    std::weak_ptr<ZWViewListItemV> m_view;
    ZWViewListItemV* m_viewPointer = nullptr; // m_view's object; valid while m_view is
    inline static uint64_t s_viewChanges = 0;
};

using ZWViewListNodeInfoPtr = std::shared_ptr<ZWViewListNodeInfo>;
