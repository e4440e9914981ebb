# Sourced by the scripts: `phase NAME COMMAND...` runs the command and says
# how long it took, so a slow set-up, build or test run shows which grew.
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s" >&2
}
