#!/usr/bin/env bash
# The cabinet of a new installation's catalogue (class 1347) in the job item window (cabinet-views.brx): its
# front view's context menu exports the model with its connectors as DXF, and with the faces off the view
# draws the outlines. The saved DXF passes ezdxf's audit and holds the model's faces.
# Usage: cabinet-views.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch-installation.sh"
dxf="$install/Cabinet model.DXF"
CABINET_DXF=$(scripted "$dxf") bash "$here/../brxdrive.sh" "$build" "$install" "$here/cabinet-views.brx" "$@"
code=$?
[ $code -eq 0 ] || exit $code

check "the model was exported as DXF" "[ -s '$dxf' ]"
check "the exported model passes ezdxf's audit and holds its faces" "/usr/bin/python3 - '$dxf' <<'PY'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
faces = len(doc.modelspace().query('3DFACE'))
print('audit errors', len(audit.errors), 'faces', faces)
sys.exit(0 if not audit.has_errors and faces > 0 else 1)
PY"
exit $failed
