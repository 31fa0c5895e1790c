#!/bin/bash
# Prepares a check run of the application's storage screen on fixture volumes: a home folder
# whose settings point the service at the loopback stand-in (loopback-service.py) with the
# consent and the ranking switch given, and a volumes file for the stand-in disk tool (name it
# with SORVANA_DISK_FIXTURE=<folder>/volumes.json). The mounted USB stick is a folder below
# STICK_ROOT, which must be one of the folders where external volumes are mounted (/media/,
# /run/media/ or /mnt/), with hidden files and a trash to clean.
#   tests/storage/shots/make-fixture.sh FOLDER PORT [STICK_ROOT]
set -euo pipefail
dir=${1:?usage: make-fixture.sh FOLDER PORT [STICK_ROOT]}
port=${2:?port of the loopback service}
sticks=${3:-/mnt/sz-storage-fixture}
mkdir -p "$dir/home/.config" "$dir/home/.cache" "$dir/home/.local/share" "$dir/runtime"
chmod 700 "$dir/runtime"
stick="$sticks/KINGSTON"
file() { mkdir -p "$(dirname "$1")"; head -c "$2" /dev/zero > "$1"; }
file "$stick/.DS_Store" 6148
file "$stick/.Spotlight-V100/store.db" 2400000
file "$stick/photos/._IMG_0001.jpg" 4096
file "$stick/photos/IMG_0001.jpg" 180000
file "$stick/.Trash-$(id -u)/files/old.mov" 12000000
uid=$(id -u)

cat > "$dir/home/.config/com.velkora.SorvanaZirezuv.json" <<JSON
{"domain": "com.velkora.SorvanaZirezuv", "values": {
  "velkoraServiceBaseURL": {"string": "http://127.0.0.1:$port"},
  "velkoraPrivacyConsentVersion": {"string": "2026-08-13-choices-v1"},
  "appStoreTelemetryConsent": {"string": "accepted"},
  "metrics_participateGlobalRanking": {"bool": true},
  "enableTransitions": {"bool": false}
}}
JSON

cat > "$dir/volumes.json" <<JSON
{
  "volumes": [
    {"DeviceIdentifier": "nvme0n1p2", "VolumeName": "System", "MountPoint": "/", "FilesystemType": "ext4",
     "Internal": true, "SolidState": true, "ParentWholeDisk": "nvme0n1p2", "BusProtocol": "PCI-Express",
     "VolumeUUID": "4e1c2a77-0b7d-4f55-9a3e-2f9b8c1d6e01", "MediaName": "Samsung SSD 980 PRO 1TB",
     "SMARTStatus": "Verified", "Encrypted": true, "TotalSize": 512110190592,
     "SMARTDeviceSpecificKeysMayVaryNotGuaranteed": {"PERCENTAGE_USED": 3, "TEMPERATURE": 311.15,
       "DATA_UNITS_WRITTEN_0": 38000000, "DATA_UNITS_READ_0": 52000000, "AVAILABLE_SPARE": 100,
       "POWER_ON_HOURS_0": 4120, "POWER_CYCLES_0": 1342, "UNSAFE_SHUTDOWNS_0": 37}},
    {"DeviceIdentifier": "sdb1", "VolumeName": "KINGSTON", "MountPoint": "$stick", "FilesystemType": "exfat",
     "Internal": false, "ParentWholeDisk": "sdb1", "BusProtocol": "USB", "VolumeUUID": "3A1F-09C2",
     "MediaName": "Kingston DataTraveler", "TotalSize": 61530000000},
    {"DeviceIdentifier": "sdc1", "VolumeName": "Archive", "FilesystemType": "ext4", "Internal": false,
     "ParentWholeDisk": "sdc1", "BusProtocol": "USB", "VolumeUUID": "9b0e5f3c-5d1a-4b8e-8f0c-7a6d5e4c3b21",
     "TotalSize": 2000398934016},
    {"DeviceIdentifier": "nvme0n1p1", "VolumeName": "EFI", "MountPoint": "/boot/efi", "FilesystemType": "vfat",
     "Internal": true, "ParentWholeDisk": "nvme0n1p1", "BusProtocol": "PCI-Express", "VolumeUUID": "7C21-1A0B",
     "TotalSize": 536870912},
    {"DeviceIdentifier": "loop0", "VolumeName": "Installer", "FilesystemType": "iso9660", "Internal": false,
     "DiskImage": true, "ParentWholeDisk": "loop0", "BusProtocol": "Disk Image", "VolumeUUID": "2026-11-02-10-00-00-00",
     "TotalSize": 4000000000}
  ],
  "capacities": {"/": [512110190592, 201300000000, 0, 25605509529], "$stick": [61530000000, 23800000000, 0],
                 "/boot/efi": [536870912, 480000000, 0]},
  "connections": {"sdb1": {"usbVersion": "USB 3.1", "hostPort": "USB-C", "productName": "Kingston DataTraveler"}},
  "check": {"exitCode": 0, "output": "exfatprogs version : 1.2.0\nchecking the file system\n/dev/sdb1: clean. directories 14, files 212"}
}
JSON
echo "$dir"
