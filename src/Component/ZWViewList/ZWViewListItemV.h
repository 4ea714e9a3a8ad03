// The base class of view list item views: presents one ZWViewListNodeInfo; subclasses draw
// the item, reload it from its data and adjust after a move.
#pragma once

#include "Component/ZWViewList/ZWViewListNodeInfo.h"
#include "platform/Color.h"
#include "platform/View.h"

#include <memory>

class ZWViewListItemV : public platform::View {
public:
    // frame: the list's coordinates.
    explicit ZWViewListItemV(platform::Rect frame = {}) : View(frame) {}
    ~ZWViewListItemV() override;

    // The item presented; strong. Setting a different record makes this view its nodeView.
    const ZWViewListNodeInfoPtr& data() const { return m_node; }
    void setData(ZWViewListNodeInfoPtr node);
    // The record's data object, nullptr without a record.
    ZWObjectPtr getdata() const { return m_node ? m_node->nodeData() : nullptr; }

    // Mirror of the record's selection flag, for the subclass's drawing.
    bool isSelected() const { return m_selected; }
    // Called by the record on every assignment of its flag: mirrors it and redraws.
    virtual void nodeSelectionChanged();

    platform::Color hightColor() const { return m_hightColor; }
    void setHightColor(platform::Color c) { m_hightColor = c; }

    // Subclass hooks: reload from data()->nodeData(), adjust after a move. Empty here.
    virtual void reFillViewData() {}
    virtual void reSetOrigin() {}

    // The view's own drawing (its drawRect over its bounds, no subviews) in a new image of
    // the bounds size; nullptr for an empty view.
    virtual std::shared_ptr<platform::Image> getDragImage();

    // The list hands the focus to the item that takes a removed item's place; Tab stops at
    // the list, never at its items (a long list would take thousands of presses).
    bool acceptsFirstResponder() const override { return true; }
    bool canBecomeKeyView() const override { return false; }

private:
    ZWViewListNodeInfoPtr m_node;
    bool m_selected = false;
    platform::Color m_hightColor = platform::Color(1, 1, 0);
};
