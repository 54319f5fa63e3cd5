// design_json.cpp: Form1Design written out as JSON, key for key, for the page to build its window from.
#include "design_json.h"

#include "design.h"
#include "json.h"

namespace brellwin::web {
namespace {

void Write(TJsonWriter& w, const TCommandMenu& menu)
{
    w.BeginObject().Key("name").String(menu.Name).Key("caption").String(menu.Caption).Key("items").BeginArray();
    for (const TCommandItem& item : menu.Items) {
        w.BeginObject().Key("name").String(item.Name).Key("caption").String(item.Caption);
        w.Key("separator").Bool(!item.Command).EndObject();
    }
    w.EndArray().EndObject();
}

void Write(TJsonWriter& w, const TOptionsMenu& menu)
{
    w.BeginObject().Key("name").String(menu.Name).Key("caption").String(menu.Caption).Key("groups").BeginArray();
    for (const TOptionGroup& group : menu.Groups) {
        w.BeginObject().Key("name").String(group.Name).Key("caption").String(group.Caption).Key("items").BeginArray();
        for (const TOptionItem& item : group.Items) {
            w.BeginObject().Key("name").String(item.Name).Key("caption").String(item.Caption);
            w.Key("tag").Number(item.Tag).Key("checkedAtStart").Bool(item.CheckedAtStart).EndObject();
        }
        w.EndArray().EndObject();
    }
    w.EndArray().EndObject();
}

} // namespace

std::string DesignJson()
{
    const TFormDesign& d = Form1Design;
    TJsonWriter w;
    w.BeginObject();
    w.Key("clientWidth").Number(d.ClientWidth).Key("clientHeight").Number(d.ClientHeight);
    w.Key("minClientSize").Number(d.MinClientSize).Key("tickInterval").Number(d.TickInterval);
    Write(w.Key("game"), d.Game);
    Write(w.Key("options"), d.Options);
    Write(w.Key("help"), d.Help);
    w.Key("status").BeginObject();
    w.Key("name").String(d.Status.Name).Key("first").String(d.Status.First).Key("widest").String(d.Status.Widest);
    w.EndObject();
    w.Key("helpTopic").String(d.HelpTopic);
    w.EndObject();
    return w.Take();
}

} // namespace brellwin::web
