#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A study run through a real one-node Slurm: `submit --slurm` writes and submits an array job of
# 8 shards and a merge job; the merged result must be what one run gives, a removed part must
# make the merge INCOMPLETE, and `submit --missing` must rerun that shard only. The daemons run
# in the test's folder and are stopped by their PIDs; nothing under /etc or /run is touched.
#
#   study_slurm_test.sh QUOREL_STUDY QUOREL_MKDSF
set -euo pipefail

study_program=$(realpath "$1")
mkdsf_program=$(realpath "$2")
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: munged and slurmd run here as root, and this is not root"
  exit 77
fi

dir=$(mktemp -d)
chmod 0755 "$dir"
here=$(cd "$(dirname "$0")" && pwd)
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
stop_slurm() {
  if [ -f "$dir/slurm/env" ]; then
    # shellcheck disable=SC1091
    source "$dir/slurm/env"
    kill -TERM "$slurmd_pid" "$ctld_pid" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 "$slurmd_pid" 2>/dev/null || kill -0 "$ctld_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -TERM "$munge_pid" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 "$munge_pid" 2>/dev/null || break
      sleep 0.1
    done
    for pid in "$slurmd_pid" "$ctld_pid" "$munge_pid"; do
      if kill -0 "$pid" 2>/dev/null; then
        echo "FAILED: daemon $pid still runs after SIGTERM" >&2
        kill -KILL "$pid" 2>/dev/null || true
        return 1
      fi
    done
  fi
}
cleanup() {
  local status=$?
  stop_slurm || status=1
  if [ "$status" -eq 0 ]; then
    rm -rf "$dir"
  else
    echo "the test's folder is kept: $dir" >&2
  fi
  exit "$status"
}
trap cleanup EXIT

start=$(date +%s.%N)
"$here/one_node_slurm.sh" "$dir/slurm"
# shellcheck disable=SC1091
source "$dir/slurm/env"
up=$(date +%s.%N)

# The study lives in a folder whose name Slurm and the shell would each read otherwise: a blank,
# a % that Slurm expands in --output, and quotes.
work="$dir/a study of 100%j \"q\" 'q'"
mkdir "$work"
cd "$work"
jobcomp="$dir/slurm/log/jobcomp.txt"
"$mkdsf_program" --demo >/dev/null
printf 'kind = "count"\nwords = ["אמת"]\nskips = [1, 40]\ncontrols = 40\nseed = 5\n' >study.toml
"$study_program" run study.toml >one.txt

# Waits until none of the jobs is pending, configuring, running, completing or suspended.
wait_for() {
  for _ in $(seq 600); do
    [ -z "$(squeue -h -j "$1" -t PD,CF,R,CG,S 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "jobs $1 did not end within 60 s"
}
job_ids() { # "array job A (tasks ...), merge job B" -> A,B
  sed -E 's/^array job ([0-9]+) .*merge job ([0-9]+)$/\1,\2/' <<<"$1"
}

submitted=$("$study_program" submit --slurm --shards 8 study.toml)
echo "$submitted"
array=${submitted#array job }
array=${array%% *}
wait_for "$(job_ids "$submitted")"
ran=$(date +%s.%N)
tasks=$(grep -c "ArrayJobId=$array ArrayTaskId=.* ExitCode=0:0" "$jobcomp" || true)
completed=$(grep "ArrayJobId=$array " "$jobcomp" | grep -c "JobState=COMPLETED" || true)
[ "$tasks" -eq 8 ] && [ "$completed" -eq 8 ] ||
  fail "$completed of 8 shards COMPLETED, $tasks with exit 0: $(cat "$jobcomp")"
cmp one.txt study.result.txt || fail "the merged result differs from one run"
for k in 1 8; do
  [ -f "study.parts/slurm-${array}_$k.out" ] || fail "no Slurm output of task $k in study.parts"
done

rm study.parts/part-3.json
set +e
"$study_program" merge study.parts/part-{1,2,4,5,6,7,8}.json >incomplete.txt 2>/dev/null
status=$?
set -e
[ "$status" -eq 4 ] || fail "merge without part 3 exited $status, not 4"
grep -q '^INCOMPLETE' incomplete.txt || fail "merge without part 3 does not say INCOMPLETE"

again=$("$study_program" submit --slurm --missing --shards 8 study.toml)
echo "$again"
case $again in
  "array job "*" (tasks 3), merge job "*) ;;
  *) fail "submit --missing did not rerun shard 3 only: $again" ;;
esac
wait_for "$(job_ids "$again")"
cmp one.txt study.result.txt || fail "the merged result differs from one run after --missing"
done_at=$(date +%s.%N)
awk -v s="$start" -v u="$up" -v r="$ran" -v d="$done_at" 'BEGIN {
  printf "Slurm up in %.1f s; 8 shards and the merge in %.1f s; the whole test %.1f s\n",
    u - s, r - u, d - s }'
