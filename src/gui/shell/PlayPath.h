#pragma once

namespace zandorim {

// Playing a path of the reachability tree in the net editor: the viewer's "Play path in the
// editor" opens the editor as View/Edit does when none is open, or brings the open one to
// the front, changes it to the Fire tool and plays the path there from the initial marking.

class TZanMainWindow;
struct TreePath;

void PlayPathInEditor(TZanMainWindow& main, const TreePath& path);

}  // namespace zandorim
