// The connection check: the net of a picked wire through its junctions and
// its signal name.
#include <string>
#include <unordered_set>

#include "commands.h"
#include "pick.h"
#include "render.h"

namespace {

// The collected wires in the order found, each once.
class net_collection {
 public:
  explicit net_collection(std::vector<lin*>& wires) : wires_(wires) { wires_.clear(); }
  void putnet(lin* w)
  {
    if (seen_.insert(w).second)
      wires_.push_back(w);
  }
  // The wires at the junctions of both ends of w; a terminal end adds nothing.
  void colcon(const lin* w)
  {
    for (const con* j : {w->con1, w->con2}) {
      if (j == nullptr)
        continue;
      sh_conwires(j, [this](lin* o) { putnet(o); });
    }
  }
  // Walks the collection from entry `from` to its end, growing as it goes.
  size_t walk(size_t from)
  {
    for (; from < wires_.size(); from++)
      colcon(wires_[from]);
    return from;
  }
  std::string netnam() const
  {
    for (const lin* w : wires_)
      if (w->name != "?")
        return w->name;
    return "?";
  }
  void samnam(const std::string& name)
  {
    for (auto& column : sh.grid)
      for (par& c : column)
        for (lin* w = c.lins; w != nullptr; w = w->next)
          if (w->name == name)
            putnet(w);
  }

 private:
  std::vector<lin*>& wires_;
  std::unordered_set<const lin*> seen_;
};

void drwnet(const std::vector<lin*>& net, int16_t colour)
{
  for (const lin* w : net)
    drwlin(w, colour);
}

}  // namespace

void colnet(std::vector<lin*>& net, lin* w)
{
  net_collection c(net);
  c.putnet(w);
  size_t walked = c.walk(0);
  // The name is looked for once, among the wires joined through junctions.
  std::string name = c.netnam();
  if (name != "?") {
    c.samnam(name);
    c.walk(walked);
  }
}

// The previous net back in colour 7, then the net of w in colour 2.
void hilnet(std::vector<lin*>& net, lin* w)
{
  drwnet(net, 7);
  colnet(net, w);
  drwnet(net, 2);
}

void chkcon(int16_t* x, int16_t* y, int16_t* flags)
{
  std::vector<lin*> net;
  clkcmd(x, y, flags, btnchk, [&net](int16_t dx, int16_t dy) {
    int64_t d;
    lin* w = nrslin(dx, dy, d);
    if (w == nullptr)
      return;
    hilnet(net, w);
  });
  drwnet(net, 7);
}
