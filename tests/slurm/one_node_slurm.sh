#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a one-node Slurm cluster on 127.0.0.1 whose every file lives in the folder $1: munged,
# slurmctld and slurmd in the foreground, in the background, so that their PIDs are known. Writes
# $1/env (SLURM_CONF and the PIDs) for the caller to source; stop_slurm stops them by PID.
set -euo pipefail

dir=$1
mkdir -p "$dir"/{munge,state,spool,log}
chmod 0755 "$dir" "$dir/munge"

# A port nothing listens on (one that takes a connection is in use).
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
}

mungekey --create --keyfile="$dir/munge/munge.key" --force >/dev/null 2>&1 || \
  mungekey -c -k "$dir/munge/munge.key" -f
chmod 0400 "$dir/munge/munge.key"
munged -F --force --key-file="$dir/munge/munge.key" --socket="$dir/munge/socket" \
  --pid-file="$dir/munge/munged.pid" --log-file="$dir/munge/munged.log" \
  --seed-file="$dir/munge/munged.seed" >/dev/null 2>&1 &
munge_pid=$!

cat >"$dir/slurm.conf" <<CONF
ClusterName=quorel-test
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge/socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/filetxt
JobCompLoc=$dir/log/jobcomp.txt
MailProg=/bin/true
SchedulerParameters=batch_sched_delay=0
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$dir/slurm.conf

# munged is ready once its socket is there.
for _ in $(seq 100); do [ -S "$dir/munge/socket" ] && break; sleep 0.05; done
slurmctld -D -i -f "$SLURM_CONF" >"$dir/log/slurmctld.out" 2>&1 &
ctld_pid=$!
slurmd -D -N localhost -f "$SLURM_CONF" >"$dir/log/slurmd.out" 2>&1 &
slurmd_pid=$!
cat >"$dir/env" <<ENV
export SLURM_CONF=$SLURM_CONF
munge_pid=$munge_pid
ctld_pid=$ctld_pid
slurmd_pid=$slurmd_pid
ENV
# Up once the node takes jobs.
for _ in $(seq 200); do
  if sinfo -h -N -o %t 2>/dev/null | grep -qE '^(idle|mix|alloc)'; then
    exit 0
  fi
  sleep 0.1
done
echo "the one-node Slurm did not come up; see $dir/log" >&2
exit 1
